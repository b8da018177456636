#pragma once

#include <chrono>
#include <functional>

namespace engine {

class World;

// Drives a world without a window. On the virtual clock every frame advances exactly one target-rate
// delta and frames run back to back as fast as the CPU allows, each waiting for the loads asked before
// it, so a seed gives the same run on any machine. On the real clock each frame advances by the time
// that really passed, the loop sleeps to honour the target frame rate and loads arrive when read.
class HeadlessClock {
  public:
    enum class Mode { Virtual, Real };

    explicit HeadlessClock(World& world, Mode mode = Mode::Virtual);

    double frameDelta() const;
    // One frame.
    void Tick();
    // Frames until `done` answers true or `maxFrames` have run; returns the frames run.
    long RunUntil(const std::function<bool()>& done, long maxFrames);
    long RunFrames(long frames) {
        return RunUntil([] { return false; }, frames);
    }
    // Frames covering `seconds` of clock time.
    long RunSeconds(double seconds);

  private:
    World& world_;
    Mode mode_;
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
