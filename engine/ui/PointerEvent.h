#pragma once

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class Object;

// What a handler learns about a touch. Screen positions are pixels from the lower-left corner;
// canvas positions are in the units of the canvas the receiving object is on.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // moved since the previous frame
    glm::vec2 pressPosition{0.0f};
    glm::vec2 canvasPosition{0.0f};
    glm::vec2 canvasDelta{0.0f};
    glm::vec2 canvasPressPosition{0.0f};
    Canvas* canvas = nullptr;
    Object* pressTarget = nullptr;  // the raycast target the press landed on
    bool dragging = false;
};

}  // namespace engine
