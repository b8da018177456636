#pragma once

#include <glm/glm.hpp>

namespace engine {

class World;

// A scripted finger for tests and demo scripts: feeds the world's Input the way a backend would and
// steps the world one frame per action, so every press, move and release lands in its own frames.
// Positions are screen pixels (origin bottom-left).
class SimulatedTouch {
  public:
    explicit SimulatedTouch(World& world, int pointerId = 0, double frameDelta = 1.0 / 60.0);

    // Goes down at `position` and runs the frame that sees it.
    void Press(glm::vec2 position);
    // Moves to `position` in `frames` equal steps, one frame each (at least one).
    void DragTo(glm::vec2 position, int frames);
    // Keeps still for `frames` frames.
    void Hold(int frames);
    // Lifts where it is and runs the frame that sees it.
    void Release();
    // Taken away by the system instead of lifted.
    void Cancel();
    void Tap(glm::vec2 position);
    void Swipe(glm::vec2 from, glm::vec2 to, int frames);

    glm::vec2 position() const { return position_; }
    bool pressed() const { return pressed_; }
    int pointerId() const { return pointerId_; }

  private:
    void Frame();

    World& world_;
    int pointerId_;
    double frameDelta_;
    glm::vec2 position_{0.0f};
    bool pressed_ = false;
};

}  // namespace engine
