#include "app/HeadlessGame.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include "app/Autoplay.h"
#include "app/GameSetup.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdMediationRecord.h"
#include "engine/sdk/AnalyticsRecord.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptDriver.h"

namespace {

struct HeadlessOptions {
    std::optional<uint64_t> seed;
    std::optional<std::string> script;
    long frames = 600;
    std::string error;
};

HeadlessOptions Parse(const std::vector<std::string>& args) {
    HeadlessOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        try {
            if (arg == "--seed" && hasValue) {
                options.seed = std::stoull(args[++i]);
            } else if (arg == "--script" && hasValue) {
                options.script = args[++i];
            } else if (arg == "--frames" && hasValue) {
                options.frames = std::stol(args[++i]);
            } else if (arg == "--seed" || arg == "--script" || arg == "--frames") {
                options.error = arg + " needs a value";
            }
        } catch (const std::exception&) {
            options.error = "bad value for " + arg;
        }
    }
    return options;
}

std::optional<std::string> ReadScript(const std::string& source) {
    if (source == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(source, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int RunHeadlessGame(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const char* bot : {"--autoplay", "--balance"})
        if (std::find(args.begin(), args.end(), bot) != args.end()) return Autoplay::Main(args);
    HeadlessOptions options = Parse(args);
    if (!options.error.empty()) {
        std::cerr << "checkpoint: " << options.error << "\n";
        return engine::ScriptDriver::kScriptError;
    }

    std::optional<engine::Script> script;
    if (options.script) {
        auto text = ReadScript(*options.script);
        if (!text) {
            std::cerr << "checkpoint: cannot read script \"" << *options.script << "\"\n";
            return engine::ScriptDriver::kScriptError;
        }
        std::string error;
        script = engine::Script::Parse(*text, error);
        if (!script) {
            std::cerr << "checkpoint: " << error << "\n";
            return engine::ScriptDriver::kScriptError;
        }
    }

    engine::World world;
    std::string error;
    if (!GameSetup::Prepare(world, args, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return engine::ScriptDriver::kScriptError;
    }
    engine::HeadlessClock clock(world);
    int code = engine::ScriptDriver::kOk;
    {
        engine::ScriptDriver driver(world, clock, std::cout, std::cerr);
        GameSetup::Build(world, args);
        if (script) {
            // A script may check what the settings and stages reported, so its run keeps the events.
            engine::AnalyticsRecord::Install(world);
            engine::AdMediationRecord::Install(world);
            code = driver.Run(*script);
        } else {
            long frames = clock.RunFrames(options.frames);
            engine::Log::Info("Ran " + std::to_string(frames) + " frames headless");
        }
    }
    world.Shutdown();
    return code;
}
