/*
 * Plays scripts through the whole game and judges each run by its exit code, with the script's own
 * output shown when it fails. What the game remembers passes from step to step through the
 * temporary data folder: a test may seed it with SaveRecord before a run or read it with
 * SavedRecord afterwards. A second RunScript on the same folder stands for a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "tests/game/ScriptRun.h"

namespace {

const ScriptOptions kFlowStages{.assets = "flow-assets"};

}  // namespace

TEST(FlowScripts, EachSettingsSwitchIsSavedAndReportedAtOnceAndReadsTheSameAfterARestart) {
    TempDir data;
    const ScriptRun run = RunScript("settings.txt", data, kFlowStages);
    // Fatal, because the saved record and the restart below mean nothing if this script stopped
    // early.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    UserData record = SavedRecord(data);
    EXPECT_TRUE(record.sound);
    EXPECT_FALSE(record.BGM);
    EXPECT_FALSE(record.vibrate);

    const ScriptRun again = RunScript("settings_restart.txt", data, kFlowStages);
    EXPECT_EQ(again.exitCode, 0) << again.output;
}

TEST(FlowScripts, StageSelectPagesPassesOverALockedStageAndStartsAnUnlockedOne) {
    TempDir data;
    SaveRecord(data,
               [](UserData& record) {
                   Seasoned(record);
                   // Set after Seasoned, so this level stands whatever Seasoned writes.
                   record.latestLevel = 11;
               },
               {3, 3});
    const ScriptRun run = RunScript("stage_select.txt", data, kFlowStages);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(FlowScripts, RetryReplaysTheStageFromTheFrontAndHomeGoesBackToTheMenu) {
    TempDir data;
    SaveRecord(data, Seasoned);
    const ScriptRun run = RunScript("retry_home.txt", data, kFlowStages);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(FlowScripts, ABrokenFirstStageIsNamedOnTheMenuAndNeverOpensNorAfterARestart) {
    TempDir data;
    const ScriptOptions broken{.assets = "broken-assets"};
    const ScriptRun run = RunScript("broken_stage.txt", data, broken);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const ScriptRun again = RunScript("broken_stage.txt", data, broken);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(SavedRecord(data).latestLevel, 1);
}
