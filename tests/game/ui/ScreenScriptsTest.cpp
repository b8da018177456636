#include <gtest/gtest.h>

#include <string>

#include "tests/game/ScriptRun.h"

namespace {

struct ScriptCase {
    const char* script;
    // A folder of stages beside the scripts: the catch needs a runner right behind the first patient,
    // the thermometer a fake card with a hidden temperature.
    const char* assets = nullptr;
};

class ScreenScripts : public ::testing::TestWithParam<ScriptCase> {};

}  // namespace

TEST_P(ScreenScripts, RunsToTheEndWithEveryCheckMet) {
    const ScriptCase& c = GetParam();
    TempDir data;
    ScriptOptions options;
    if (c.assets) options.assets = c.assets;
    const ScriptRun run = RunScript(c.script, data, options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScripts,
                         ::testing::Values(ScriptCase{"startup.txt"}, ScriptCase{"tutorial.txt"},
                                           ScriptCase{"catch.txt", "assets"},
                                           ScriptCase{"catch_away.txt", "assets"}, ScriptCase{"quit.txt"},
                                           ScriptCase{"backkey.txt"},
                                           ScriptCase{"fake_card_thermometer.txt", "fakecard-assets"}),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });
