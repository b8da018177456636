/*
 * Steps a world one frame at a time; the bounded runs all go through Tick, which alone decides how
 * far a frame advances. The constructor sets the resource load timing to match the mode, so both
 * must agree for the clock's whole life. Only real mode uses the remembered time of the last
 * frame.
 */
#include "platform/headless/HeadlessClock.h"

#include <cmath>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/runtime/World.h"

namespace engine {

HeadlessClock::HeadlessClock(World& world, Mode mode) : world_(world), mode_(mode) {
    world_.Get<Resources>().SetLoadTiming(mode_ == Mode::Virtual ? Resources::LoadTiming::FrameLocked
                                                                 : Resources::LoadTiming::FreeRunning);
}

double HeadlessClock::frameDelta() const {
    int rate = world_.time().targetFrameRate;
    return 1.0 / double(rate > 0 ? rate : 60);
}

void HeadlessClock::Tick() {
    if (mode_ == Mode::Virtual) {
        world_.Step(frameDelta());
        return;
    }
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        // Backdating by one delta makes the first real frame due at once and about one delta long,
        // not as long as the time since the epoch.
        last_ = now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(frameDelta()));
    }
    auto due = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(frameDelta()));
    if (now < due) {
        std::this_thread::sleep_until(due);
        now = std::chrono::steady_clock::now();
    }
    // Measured after the sleep, so oversleeping or a slow frame reaches the world in full.
    world_.Step(std::chrono::duration<double>(now - last_).count());
    last_ = now;
}

long HeadlessClock::RunUntil(const std::function<bool()>& done, long maxFrames) {
    long frames = 0;
    while (frames < maxFrames && !done()) {
        Tick();
        ++frames;
    }
    return frames;
}

long HeadlessClock::RunSeconds(double seconds) {
    // The small bias absorbs rounding noise: at 60 fps, 30.0000000001 still gives 30 frames, while
    // 0.51 s (30.6) gives 31.
    long frames = long(std::ceil(seconds / frameDelta() - 1e-9));
    return RunFrames(frames);
}

}  // namespace engine
