// The checkpoint executable: picks a backend and runs the game until it quits.
//   checkpoint                      a window (the headless run when there is no display)
//   checkpoint --screenshot F.png   renders offscreen for --frames N (60) frames and saves the last one
//   checkpoint --headless ...       no window at all; see HeadlessGame.h
// Window options: --fullscreen, --no-vsync, --frames N, --demo-variant N.
#include <cstdlib>
#include <optional>
#include <string>

#include "app/DemoScene.h"
#include "app/HeadlessGame.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#ifdef CHECKPOINT_HAS_SDL
#include "platform/sdl/SdlApp.h"
#endif

namespace {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool vsync = true;
    long frames = -1;
    std::string screenshot;
    int variant = 0;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless") options.headless = true;
        if (arg == "--fullscreen") options.fullscreen = true;
        if (arg == "--no-vsync") options.vsync = false;
        if (arg == "--frames" && hasValue) options.frames = std::strtol(argv[++i], nullptr, 10);
        if (arg == "--screenshot" && hasValue) options.screenshot = argv[++i];
        if (arg == "--demo-variant" && hasValue) options.variant = int(std::strtol(argv[++i], nullptr, 10));
    }
    return options;
}

#ifdef CHECKPOINT_HAS_SDL
// Nothing when no window can be had, so the caller falls back to the headless run.
std::optional<int> RunWindowed(const Options& options) {
    engine::SdlApp::Options window;
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    if (!engine::SdlApp::DisplayLikely(window)) {
        engine::Log::Warning("No display found; running the headless demo instead");
        return std::nullopt;
    }
    engine::World world;
    engine::SdlApp app(window);
    std::string error;
    if (!app.Open(error)) {
        engine::Log::Warning("No display found (" + error + "); running the headless demo instead");
        return std::nullopt;
    }
    BuildDemoScene(world, options.variant);
    int code = app.Run(world);
    world.Shutdown();
    return code;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    if (options.headless) return RunHeadlessGame(argc, argv);
#ifdef CHECKPOINT_HAS_SDL
    if (std::optional<int> code = RunWindowed(options)) return *code;
    // A screenshot was asked for and cannot be taken: that is a failure, not a demo run.
    if (!options.screenshot.empty()) return 1;
#else
    engine::Log::Warning("Built without SDL; running headless");
#endif
    return RunHeadlessGame(argc, argv);
}
