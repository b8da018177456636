#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"

namespace engine {
class ScriptDriver;
}

// The game as `checkpoint --headless` builds it: the preference store in the given data folder, a
// seeded random source, the driver's recording audio and vibration, the shipped assets and the first
// scene. Nothing runs until the clock is ticked.
class BenchGame {
  public:
    BenchGame(const std::filesystem::path& dataDir, engine::HeadlessClock::Mode mode, uint64_t seed = 7);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::World& world() { return *world_; }
    engine::HeadlessClock& clock() { return *clock_; }

    // True from the first frame on which MENU has applied and the input blocker is down.
    bool MenuOpen() const;
    // Ticks until the menu is open; the frames run, or -1 when it did not open within `maxFrames`.
    long RunUntilMenu(long maxFrames = 60 * 120);

  private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessClock> clock_;
    std::ostream quiet_;
    std::unique_ptr<engine::ScriptDriver> driver_;
};
