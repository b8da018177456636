#pragma once

#include <cstdint>

namespace engine {

// The clocks of the frame loop. Game time follows the time scale; real (unscaled) time does not.
struct Time {
    double time = 0;               // game seconds since start
    double deltaTime = 0;          // game seconds of this frame (the fixed delta inside a fixed step)
    double unscaledTime = 0;       // real seconds since start
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;  // a stalled frame counts as at most this much game time
    int64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

}  // namespace engine
