#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"

namespace engine {
class LogCapture;
class ScriptDriver;
}  // namespace engine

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
    engine::ScriptDriver& driver() { return *driver_; }

    // True from the first frame on which MENU has applied and the input blocker is down.
    bool MenuOpen() const;
    // No screen change is pending or under way: the blocker is down and the transition curtain gone.
    bool Settled() const;
    // Ticks until the menu is open; the frames run, or -1 when it did not open within `maxFrames`.
    long RunUntilMenu(long maxFrames = 60 * 120);

    // The driver keeps every sound, vibration and log line since its last dump, so a long run
    // that never dumps grows by them. This stops the sound and vibration records and holds log lines
    // only until ForgetLogLines, leaving the game's own memory to be measured.
    void StopRecording();
    void ForgetLogLines();
    // What a script's dump does: the driver prints its state (to nowhere) and lets go of what it kept
    // for it.
    void Dump();

  private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessClock> clock_;
    std::ostream quiet_;
    std::unique_ptr<engine::ScriptDriver> driver_;
    std::unique_ptr<engine::LogCapture> lines_;
};
