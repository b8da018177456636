/*
 * Plays scripts around the result screen and its vaccine donation, starting from an empty data
 * folder or a seeded record, and in the last test reads back what was saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "tests/game/ScriptRun.h"

TEST(ResultScripts, AFirstStageToTheResultThenTwoHundredIntoTheVaccineAndOnToTheNextStage) {
    TempDir data;
    const ScriptRun run = RunScript("result_vaccine.txt", data, {.assets = "result-assets"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ResultScripts, FiveHundredOnTwelveHundredCuresTheFirstVirusAndTheNextStageNamesTheSecond) {
    TempDir data;
    SaveRecord(data, [](UserData& record) {
        record.money = 1000;
        record.vaccinePercentage = 1200;
        record.isSwipeTutorial = false;
        record.isCelciusTutorial = false;
        record.isTapTutorial = false;
        record.newVirus = false;
    });
    const ScriptRun run = RunScript("result_cure.txt", data, {.assets = "result-assets"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ResultScripts, AGameQuitWhileTheBarFillsKeepsTheWholeDonation) {
    TempDir data;
    const ScriptRun run = RunScript("result_quit_filling.txt", data, {.assets = "result-assets"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const UserData saved = SavedRecord(data);
    // Both sides of the donation must be in the record, the money left and the 200 given; saving
    // the bar's moving value part way would leave less than 200.
    EXPECT_EQ(saved.money, 65);
    EXPECT_FLOAT_EQ(saved.vaccinePercentage, 200.0f);
}
