/*
 * Runs the game on the desktop backend live in a window, for a single picture, or to time the
 * frames of one stage. Each run prepares the world, opens and attaches the app, builds the game,
 * plays and then shuts the world down. The window is paced by the app's own loop; the other two
 * step a virtual clock through a driver and a bot, and switch drawing on only for the frames that
 * count. A window that cannot open returns nothing, so the caller can fall back, while the
 * offscreen runs return 1.
 */
#include "app/window/DesktopGame.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/LocalNotificationService.h"
#include "engine/sdk/ShareService.h"
#include "engine/video/VideoService.h"
#include "harness/StartupReport.h"
#include "harness/bots/DemoBot.h"
#include "platform/av/AvVideoDecoder.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/DesktopShareBridge.h"
#include "platform/linux/ProcessRunner.h"
#include "platform/sdl/SdlApp.h"

namespace {

// The backend's options for the run: a window (or picture) of `--size`, 540x960 by default.
engine::SdlApp::Options WindowOptions(const RunOptions& options) {
    engine::SdlApp::Options window;
    if (options.size) {
        window.width = options.size->width;
        window.height = options.size->height;
    }
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync;
    window.screenshot = options.screenshot;
    window.frames = options.frames.value_or(-1);
    return window;
}

// UNTIL is one of the bot's goals (DemoBot::Reached): a screen state, BOARD, SICK, FAKE or BRIBE.
int PlayUntil(engine::World& world, engine::ScriptDriver& driver, const std::string& until) {
    constexpr double kPatience = 300;
    DemoBot bot(world, driver);
    // The driver's own exit codes are used, so the caller can treat the bot's result like that of
    // a script.
    if (bot.PlayUntil(until, kPatience)) return engine::ScriptDriver::kOk;
    std::cerr << "checkpoint: the bot did not reach " << until << "\n";
    return engine::ScriptDriver::kExpectFailed;
}

// Passes the code through, so a caller can shut the world down and return in one statement.
int ShutDown(engine::World& world, int code) {
    world.Shutdown();
    return code;
}

}  // namespace

std::optional<int> RunWindowedGame(const RunOptions& options) {
    engine::SdlApp::Options window = WindowOptions(options);
    // Asked before the world is made, so a run without a display has nothing to shut down before
    // the fallback.
    if (!engine::SdlApp::DisplayLikely(window)) return std::nullopt;
    engine::World world;
    // Told by the window itself: the next frame starts only when the frame rate allows.
    if (options.startupReport)
        window.firstFramePresented = [&world] {
            // The report is added only after Build, so it is looked up at each call; until then
            // there is nothing to tell.
            if (StartupReport* report = world.Find<StartupReport>()) report->FramePresented();
        };
    std::string error;
    if (!GameSetup::Prepare(world, options, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return 2;
    }
    // Declared after the world and so destroyed before it, as the callback in its options refers
    // to that world.
    engine::SdlApp app(window);
    if (!app.Open(error)) {
        engine::Log::Warning("No window: " + error);
        // The caller may go on to the demo, which makes a world of its own, so this one is ended
        // first.
        world.Shutdown();
        return std::nullopt;
    }
    // Attached first, so the screens are laid out for the window's size from their first frame.
    app.Attach(world);
    // The desktop decoder, notifications and sharing go in before Build, so whatever the game
    // starts while it is built finds them there.
    world.Get<engine::VideoService>().SetDecoder(std::make_shared<engine::AvVideoDecoder>());
    world.Get<engine::LocalNotificationService>().SetSdk(std::make_shared<engine::DesktopNotifications>(
        engine::UserSession::Probe(), engine::ProcessRunner::Run));
    world.Get<engine::ShareService>().SetBridge(engine::DesktopShareBridge::ForUser());
    GameSetup::Build(world, options);
    if (options.startupReport) world.Emplace<StartupReport>(world, std::cout);
    const int code = app.Run(world);
    // Desktop players leave by closing the window, not by switching away: that is a pause too, so
    // the game gets its say (the next day's reminder) before it ends.
    world.SetApplicationPaused(true);
    return ShutDown(world, code);
}

// The bot plays first, then the script, then the remaining frames. A bot that misses its goal
// skips the script, but the picture is still drawn and written, showing where the run stopped. A
// failed write replaces the earlier code with 1.
int RunScreenshot(const RunOptions& options) {
    std::optional<engine::Script> script;
    std::string error;
    engine::World world;
    if (!GameSetup::PrepareScripted(world, options, script, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return engine::ScriptDriver::kScriptError;
    }
    engine::SdlApp app(WindowOptions(options));
    if (!app.Open(error)) {
        std::cerr << "checkpoint: no offscreen picture: " << error << "\n";
        return ShutDown(world, 1);
    }
    app.Attach(world);
    world.Get<engine::VideoService>().SetDecoder(std::make_shared<engine::AvVideoDecoder>());
    int code = engine::ScriptDriver::kOk;
    {
        // The clock and driver end with this block, before the app is detached and the world shut
        // down.
        engine::HeadlessClock clock(world);
        engine::ScriptDriver driver(world, clock, std::cout, std::cerr,
                                    script && script->PrintsState()
                                        ? engine::ScriptDriver::Recording::ForDumps
                                        : engine::ScriptDriver::Recording::Off);
        GameSetup::Build(world, options);
        // Only the frame that is written gets drawn; the software renderer is the slow part.
        app.SetDrawing(false);
        if (!options.botUntil.empty()) code = PlayUntil(world, driver, options.botUntil);
        if (script && code == engine::ScriptDriver::kOk) code = driver.Run(*script);
        // A count below 1 is taken as none given. With --frames 10, nine frames run undrawn and
        // the tenth is drawn; with no count it is 1 after a bot or script (none undrawn) and 60
        // otherwise (59 undrawn).
        long frames = options.frames.value_or(0) >= 1 ? *options.frames
                                                      : (script || !options.botUntil.empty() ? 1 : 60);
        clock.RunFrames(frames - 1);
        app.SetDrawing(true);
        clock.Tick();
    }
    if (!app.WriteScreenshot(options.screenshot)) {
        std::cerr << "checkpoint: could not write " << options.screenshot << "\n";
        code = 1;
    }
    app.Detach();
    return ShutDown(world, code);
}

namespace {

// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double percent) {
    if (sorted.empty()) return 0.0;
    // Ranks count from 1. With ten values the median is rank 5, index 4, and the 99th percentile
    // is ceil(9.9) = 10, index 9. The clamp keeps a percentage of 0 from giving rank 0, which
    // would wrap the index below zero.
    size_t rank = size_t(std::ceil(percent / 100.0 * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// This is the peak of the whole process, so start-up and the menu count towards it as well as the
// timed stage. Linux gives it in KiB.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int RunFrameTimes(const RunOptions& options) {
    constexpr double kPatience = 300;
    engine::SdlApp::Options window = WindowOptions(options);
    window.screenshot = "frame-times.png";  // never written: it only asks for the offscreen driver
    window.audio = false;
    engine::World world;
    std::string error;
    if (!GameSetup::Prepare(world, options, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return engine::ScriptDriver::kScriptError;
    }
    engine::SdlApp app(window);
    if (!app.Open(error)) {
        std::cerr << "checkpoint: no offscreen picture: " << error << "\n";
        return ShutDown(world, 1);
    }
    app.Attach(world);
    int code = engine::ScriptDriver::kOk;
    {
        engine::HeadlessClock clock(world);
        std::ostringstream quiet;
        engine::ScriptDriver driver(world, clock, quiet, std::cerr, engine::ScriptDriver::Recording::Off);
        GameSetup::Build(world, options);
        DemoBot bot(world, driver);
        // The way to the stage is played undrawn and untimed, so the figures cover only the
        // stretch from INGAME to RESULT.
        app.SetDrawing(false);
        if (!bot.PlayUntil("INGAME", kPatience)) code = engine::ScriptDriver::kExpectFailed;
        app.SetDrawing(true);
        app.SetTiming(true);
        // The first test keeps the bot from spending a second wait on the result when it never
        // reached the stage.
        if (code == engine::ScriptDriver::kOk && !bot.PlayUntil("RESULT", kPatience))
            code = engine::ScriptDriver::kExpectFailed;
        app.SetTiming(false);
    }
    // A run that fell short is still reported, with "finished" false. If no frame was timed, the
    // count and the millisecond figures are 0.
    std::vector<double> ms;
    for (double seconds : app.frameSeconds())
        ms.push_back(seconds * 1000.0);
    // Both Percentile and the maximum, read from the back, need ascending order.
    std::sort(ms.begin(), ms.end());
    nlohmann::ordered_json report{{"frames", ms.size()},
                                  {"median_ms", Percentile(ms, 50)},
                                  {"p99_ms", Percentile(ms, 99)},
                                  {"max_ms", ms.empty() ? 0.0 : ms.back()},
                                  {"peak_rss_kib", PeakResidentKiB()},
                                  {"width", app.viewport().width},
                                  {"height", app.viewport().height},
                                  {"gl", app.glVersion()},
                                  {"finished", code == engine::ScriptDriver::kOk}};
    std::cout << report.dump() << std::endl;
    app.Detach();
    return ShutDown(world, code);
}
