#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // held and moved this frame
    Stationary,  // held without moving
    Ended,       // lifted this frame
    Canceled,    // taken away by the system this frame (no release to act on)
};

// One finger (or the mouse) during one frame. Positions are screen pixels with the origin at the
// bottom-left corner and y growing upwards.
struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // moved since the previous frame; zero on the frame it began
    glm::vec2 startPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    int64_t beganFrame = 0;

    bool held() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
