#include "app/window/DesktopSoundCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/runtime/World.h"
#include "harness/bots/DemoBot.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/sdl/MixCapture.h"

namespace {

constexpr double kPatience = 300;
// The first shift: the stages a new player meets first, each with its own end.
constexpr int kStages = 3;
// The result screen's stars, fill bar and any cure play out within this.
constexpr double kResultSeconds = 12;

nlohmann::ordered_json Report(const engine::MixCapture::Levels& levels) {
    const double dbfs = levels.PeakDbfs();
    return {
        {"peak_dbfs", std::isfinite(dbfs) ? nlohmann::ordered_json(std::round(dbfs * 100) / 100) : nullptr},
        {"clipped", levels.clipped},
        {"seconds", double(levels.samples) / 2 / engine::MixCapture::kSampleRate}};
}

}  // namespace

int RunSoundCheck(const RunOptions& options) {
    engine::World world;
    std::string error;
    if (!GameSetup::Prepare(world, options, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return engine::ScriptDriver::kScriptError;
    }
    int code = engine::ScriptDriver::kOk;
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    {
        engine::HeadlessClock clock(world);
        std::ostringstream quiet;
        engine::ScriptDriver driver(world, clock, quiet, std::cerr, engine::ScriptDriver::Recording::Off);
        // After the driver, whose recorder it takes the place of.
        engine::MixCapture& capture = world.Emplace<engine::MixCapture>(world);
        GameSetup::Build(world, options);
        DemoBot bot(world, driver);
        capture.TakeSection();  // the menu and the way into the first stage are not a stage
        for (int stage = 1; stage <= kStages; ++stage) {
            if (!bot.PlayUntil("INGAME", kPatience) || !bot.PlayUntil("RESULT", kPatience)) {
                code = engine::ScriptDriver::kExpectFailed;
                break;
            }
            clock.RunSeconds(kResultSeconds);
            nlohmann::ordered_json line{{"stage", stage}};
            line.update(Report(capture.TakeSection()));
            stages.push_back(std::move(line));
        }
        nlohmann::ordered_json report{{"stages", stages}, {"finished", code == engine::ScriptDriver::kOk}};
        report.update(Report(capture.levels()));
        std::cout << report.dump() << std::endl;
    }
    world.Shutdown();
    return code;
}
