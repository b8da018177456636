/*
 * Plays one scripted pointer against a world: each action injects its event into Input first and
 * then steps the world, so the frame that runs already has the event. position_ carries the place
 * from one action to the next, which is where a drag starts and a release lands. Tap and Swipe
 * just chain the other actions.
 */
#include "engine/input/SimulatedTouch.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"

namespace engine {

SimulatedTouch::SimulatedTouch(World& world, int pointerId, double frameDelta)
    : world_(world), pointerId_(pointerId), frameDelta_(frameDelta) {}

void SimulatedTouch::Frame() {
    world_.Step(frameDelta_);
}

void SimulatedTouch::Press(glm::vec2 position) {
    position_ = position;
    pressed_ = true;
    world_.Get<Input>().InjectPointerDown(pointerId_, position);
    Frame();
}

void SimulatedTouch::DragTo(glm::vec2 position, int frames) {
    frames = std::max(frames, 1);
    // Kept apart because position_ changes on every pass. From x = 0 to 100 in 4 frames, the moves
    // land at 25, 50, 75 and 100.
    glm::vec2 from = position_;
    for (int i = 1; i <= frames; ++i) {
        position_ = from + (position - from) * (float(i) / float(frames));
        world_.Get<Input>().InjectPointerMove(pointerId_, position_);
        Frame();
    }
}

void SimulatedTouch::Hold(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

void SimulatedTouch::Release() {
    pressed_ = false;
    world_.Get<Input>().InjectPointerUp(pointerId_, position_);
    Frame();
}

void SimulatedTouch::Cancel() {
    pressed_ = false;
    world_.Get<Input>().InjectPointerCancel(pointerId_);
    Frame();
}

void SimulatedTouch::Tap(glm::vec2 position) {
    Press(position);
    Release();
}

void SimulatedTouch::Swipe(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from);
    DragTo(to, frames);
    Release();
}

}  // namespace engine
