/*
 * Runs the game through SdlApp, either in a window on live time or offscreen on a virtual clock to
 * produce one picture. Both ways prepare the world, open the app, attach it and only then build
 * the scene; the world is shut down after the run. A missing display or a window that fails to
 * open is reported to the caller as an empty result, while other failures become exit codes.
 */
#include "app/DesktopGame.h"

#include <iostream>

#include "app/DemoBot.h"
#include "app/GameSetup.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/sdl/SdlApp.h"

namespace {

struct DesktopOptions {
    engine::SdlApp::Options window;
    std::string script;
    std::string botUntil;
    // Below 1 counts as not given when a screenshot is taken.
    long frames = -1;
};

DesktopOptions Parse(const std::vector<std::string>& args) {
    DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A flag that needs a value is ignored when it comes last, which keeps args[++i] within
        // the list. The value is skipped as it is read, so it is not taken for a flag itself;
        // `arg` still refers to the flag for the remaining tests.
        bool hasValue = i + 1 < args.size();
        if (arg == "--fullscreen") options.window.fullscreen = true;
        if (arg == "--no-vsync") options.window.vsync = false;
        if (arg == "--frames" && hasValue) options.frames = std::strtol(args[++i].c_str(), nullptr, 10);
        if (arg == "--screenshot" && hasValue) options.window.screenshot = args[++i];
        if (arg == "--script" && hasValue) options.script = args[++i];
        if (arg == "--bot" && hasValue) options.botUntil = args[++i];
    }
    return options;
}

// UNTIL is one of the bot's goals (DemoBot::Reached): a screen state, BOARD, SICK, FAKE or BRIBE.
int PlayUntil(engine::World& world, engine::ScriptDriver& driver, const std::string& until) {
    constexpr double kPatience = 300;
    DemoBot bot(world, driver);
    if (bot.PlayUntil(until, kPatience)) return engine::ScriptDriver::kOk;
    std::cerr << "checkpoint: the bot did not reach " << until << "\n";
    return engine::ScriptDriver::kExpectFailed;
}

// Passes the code through so that a return statement can end the world too. In ShutDown(world,
// app.Run(world)) the argument is evaluated first, so the loop has finished before the world goes.
int ShutDown(engine::World& world, int code) {
    world.Shutdown();
    return code;
}

}  // namespace

std::optional<int> RunWindowedGame(const std::vector<std::string>& args) {
    DesktopOptions options = Parse(args);
    options.window.frames = options.frames;
    // Checked before the world exists, so the usual case of no display leaves nothing to undo.
    if (!engine::SdlApp::DisplayLikely(options.window)) return std::nullopt;
    engine::World world;
    std::string error;
    if (!GameSetup::Prepare(world, args, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return 2;
    }
    engine::SdlApp app(options.window);
    if (!app.Open(error)) {
        engine::Log::Warning("No window: " + error);
        world.Shutdown();
        return std::nullopt;
    }
    // Attached first, so the screens are laid out for the window's size from their first frame.
    app.Attach(world);
    GameSetup::Build(world, args);
    return ShutDown(world, app.Run(world));
}

int RunScreenshot(const std::vector<std::string>& args) {
    DesktopOptions options = Parse(args);
    std::optional<engine::Script> script;
    std::string error;
    if (!options.script.empty() && !(script = GameSetup::LoadScript(options.script, error))) {
        std::cerr << "checkpoint: " << error << "\n";
        return engine::ScriptDriver::kScriptError;
    }
    engine::World world;
    if (!GameSetup::Prepare(world, args, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return engine::ScriptDriver::kScriptError;
    }
    engine::SdlApp app(options.window);
    if (!app.Open(error)) {
        std::cerr << "checkpoint: no offscreen picture: " << error << "\n";
        return ShutDown(world, 1);
    }
    app.Attach(world);
    int code = engine::ScriptDriver::kOk;
    {
        engine::HeadlessClock clock(world);
        engine::ScriptDriver driver(world, clock, std::cout, std::cerr);
        GameSetup::Build(world, args);
        // Only the frame that is written gets drawn; the software renderer is the slow part.
        app.SetDrawing(false);
        // A bot that misses its goal skips the script, since the script would start from the wrong
        // state. The picture is still drawn and written, and the bot's code is returned.
        if (!options.botUntil.empty()) code = PlayUntil(world, driver, options.botUntil);
        if (script && code == engine::ScriptDriver::kOk) code = driver.Run(*script);
        // Without a usable count, a bot or script has already brought the game to its moment and
        // one frame is enough; otherwise 60 frames let the scene get going. With 60, the clock
        // runs 59 undrawn frames and the Tick below draws the last.
        long frames = options.frames >= 1 ? options.frames : (script || !options.botUntil.empty() ? 1 : 60);
        clock.RunFrames(frames - 1);
        app.SetDrawing(true);
        clock.Tick();
    }
    // The clock and driver are gone by now, ahead of the world they refer to. A picture that
    // cannot be written replaces any earlier code with 1.
    if (!app.WriteScreenshot(options.window.screenshot)) {
        std::cerr << "checkpoint: could not write " << options.window.screenshot << "\n";
        code = 1;
    }
    app.Detach();
    return ShutDown(world, code);
}
