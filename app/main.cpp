// The checkpoint executable: picks a backend and runs the game until it quits.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"

namespace {

struct Options {
    bool headless = false;
    long frames = 600;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") options.headless = true;
        if (arg == "--frames" && i + 1 < argc) options.frames = std::strtol(argv[++i], nullptr, 10);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    engine::World world;
    engine::HeadlessClock clock(world);
    long frames = clock.RunFrames(options.frames);
    engine::Log::Info("Ran " + std::to_string(frames) + " frames headless");
    world.Shutdown();
    return 0;
}
