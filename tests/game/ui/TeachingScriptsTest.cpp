/*
 * Runs play scripts against the stages in teach-assets and passes when the run ends with exit code
 * 0. The checks themselves are in the scripts; each test only picks a script and the level it is
 * played at.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "tests/game/ScriptRun.h"

namespace {

const ScriptOptions kTeachStages{.assets = "teach-assets"};

// A seasoned player at the given level of teach-assets/ plays the script.
void Play(const std::string& script, int level) {
    // Each call has its own data directory, so no script starts from progress another one saved.
    TempDir data;
    SaveRecord(data, [level](UserData& record) {
        Seasoned(record);
        // The levels are written after Seasoned, so they hold whatever it put into the record.
        record.level = level;
        record.latestLevel = level;
    });
    const ScriptRun run = RunScript(script, data, kTeachStages);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace

TEST(TeachingScripts, EachWrongVerdictNamesTheRuleItMissedAndTheResultListsThem) {
    Play("missed_rules.txt", 1);
}

TEST(TeachingScripts, EverySkinRuleIsNamedWhenMissed) {
    Play("missed_skins.txt", 2);
}

TEST(TeachingScripts, EverySymptomRuleIsNamedWhenMissed) {
    Play("missed_symptoms.txt", 3);
}

TEST(TeachingScripts, InputTheBoardKeepsOutIsAnsweredAndChangesNothingElse) {
    Play("nudges.txt", 1);
}

TEST(TeachingScripts, ThePausePanelHoldsGameTimeAndOpensOnTheApplicationsPauseToo) {
    Play("pause.txt", 1);
}

TEST(TeachingScripts, ASwipeDuringAFightIsAnsweredAndChangesNothingElse) {
    Play("nudge_fight.txt", 4);
}

TEST(TeachingScripts, ATouchWhileTheVaccineBarFillsIsAnsweredAndReachesNoButton) {
    Play("nudge_fill.txt", 3);
}
