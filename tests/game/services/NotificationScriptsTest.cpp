/*
 * Plays each notification script with its own options in a fresh data folder and takes exit code 0
 * as success, printing the run's output otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/ScriptRun.h"

namespace {

struct NotificationCase {
    const char* script;
    ScriptOptions options;
};

class NotificationScripts : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(NotificationScripts, PlaysThroughWithEveryCheckMet) {
    TempDir data;
    const ScriptRun run = RunScript(GetParam().script, data, GetParam().options);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Reminders, NotificationScripts,
                         ::testing::Values(NotificationCase{"notifications.txt", {}},
                                           NotificationCase{"notifications_untold.txt",
                                                            {.assets = "untold-assets"}}),
                         [](const auto& info) {
                             // Cuts the name at the first dot, "notifications.txt" to
                             // "notifications", because a test name may not contain one.
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
