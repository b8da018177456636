/*
 * Plays the game without any display, either following a driver script or for a fixed number of
 * frames. The script's result becomes the exit code; a plain run returns the driver's success
 * code.
 */
#include "app/HeadlessGame.h"

#include <iostream>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdMediationRecord.h"
#include "engine/sdk/AnalyticsRecord.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptDriver.h"

namespace {

constexpr long kDefaultFrames = 600;

}  // namespace

int RunHeadlessGame(const RunOptions& options) {
    std::optional<engine::Script> script;
    std::string error;
    engine::World world;
    // The world is still empty here, and a bad script or data folder ends the run before any scene
    // is built.
    if (!GameSetup::PrepareScripted(world, options, script, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return engine::ScriptDriver::kScriptError;
    }
    engine::HeadlessClock clock(world);
    int code = engine::ScriptDriver::kOk;
    {
        // False without a script. It decides both whether the driver records for dumps and whether
        // the analytics and ad records are installed, so a run that prints no state skips that
        // work.
        const bool prints = script && script->PrintsState();
        engine::ScriptDriver driver(
            world, clock, std::cout, std::cerr,
            prints ? engine::ScriptDriver::Recording::ForDumps : engine::ScriptDriver::Recording::Off);
        GameSetup::Build(world, options);
        if (prints) {
            // A script may check what the settings and stages reported, so its run keeps the events.
            engine::AnalyticsRecord::Install(world);
            engine::AdMediationRecord::Install(world);
        }
        if (script) {
            code = driver.Run(*script);
        } else {
            long frames = clock.RunFrames(options.frames.value_or(kDefaultFrames));
            engine::Log::Info("Ran " + std::to_string(frames) + " frames headless");
        }
    }
    // The block above ends the driver's life first, while the world it refers to is still running.
    world.Shutdown();
    return code;
}
