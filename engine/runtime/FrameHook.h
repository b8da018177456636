#pragma once

namespace engine {

// The named phases of one frame, in the order World::Step runs them.
enum class FramePhase {
    Input,       // backends deliver touches and keys
    FixedStep,   // after each fixed step's FixedUpdate calls and fixed-step routines
    Update,      // after Update calls and the routines waiting on time
    Animate,     // tweens and animation state machines
    LateUpdate,  // after LateUpdate calls
    Render,      // backends draw
    EndOfFrame,  // after end-of-frame routines, before destroys take effect
};

// A world subsystem that wants to run in some phases of every frame.
class FrameHook {
  public:
    virtual ~FrameHook() = default;
    virtual void OnPhase(FramePhase phase) = 0;
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
