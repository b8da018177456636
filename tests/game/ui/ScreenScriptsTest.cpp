#include <gtest/gtest.h>

#include <string>

#include "tests/game/ScriptRun.h"

namespace {

struct ScriptCase {
    const char* script;
    // The catch needs a stage with a runner right behind the first patient.
    bool ownStage = false;
};

class ScreenScripts : public ::testing::TestWithParam<ScriptCase> {};

}  // namespace

TEST_P(ScreenScripts, RunsToTheEndWithEveryCheckMet) {
    const ScriptCase& c = GetParam();
    TempDir data;
    ScriptOptions options;
    if (c.ownStage) options.assets = "assets";
    const ScriptRun run = RunScript(c.script, data, options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScripts,
                         ::testing::Values(ScriptCase{"startup.txt"}, ScriptCase{"tutorial.txt"},
                                           ScriptCase{"catch.txt", true}, ScriptCase{"catch_away.txt", true},
                                           ScriptCase{"quit.txt"}, ScriptCase{"backkey.txt"}),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });
