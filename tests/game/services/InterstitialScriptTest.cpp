/*
 * Runs the interstitial script over its own assets and expects it to succeed.
 */
#include <gtest/gtest.h>

#include "core/UserData.h"
#include "tests/game/ScriptRun.h"

namespace {

// Clears the tutorials and the virus notice, so neither interrupts the script.
void PastTheTutorials(UserData& record) {
    record.isSwipeTutorial = false;
    record.isCelciusTutorial = false;
    record.isTapTutorial = false;
    record.newVirus = false;
}

TEST(InterstitialScript, ThreeResultsBringOneInterstitialThatHoldsTheMusicAndTheBackKey) {
    TempDir data;
    SaveRecord(data, PastTheTutorials);
    const ScriptRun run = RunScript("interstitial.txt", data, {.assets = "ads-assets"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
