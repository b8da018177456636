/*
 * Runs whole scripted sessions of the game, each on a temporary data folder seeded with a saved
 * record, and passes when the script exits with 0. The script's output is attached to a failure,
 * since the steps being checked are in the script, not here.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "tests/game/ScriptRun.h"

namespace {

void ExpectPasses(const ScriptRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace

TEST(RoomScripts, TheBedBoughtWithExactlyItsPriceAndEquippedIsThereAgainAfterARestart) {
    TempDir data;
    SaveRecord(data, [](UserData& record) { record.money = 9500; });
    ExpectPasses(RunScript("room_buy_bed.txt", data));
    // Uses the same folder without seeding it again, so the second run sees only what the first
    // one saved.
    ExpectPasses(RunScript("room_restart.txt", data));
}

TEST(RoomScripts, TheShopOpensFromTheResultScreenAndGoesHomeToTheMenu) {
    TempDir data;
    SaveRecord(data, [](UserData& record) {
        record.money = 1000;
        record.isSwipeTutorial = false;
        record.isCelciusTutorial = false;
        record.isTapTutorial = false;
        record.newVirus = false;
    });
    ExpectPasses(RunScript("room_from_result.txt", data, {.assets = "room-assets"}));
}

TEST(RoomScripts, AccessoriesAreHeldOnlyOnceOwnedAndEquipped) {
    TempDir data;
    // Only the money is changed from the record's defaults; the script has to obtain the accessory
    // itself.
    SaveRecord(data, [](UserData& record) { record.money = 4000; });
    ExpectPasses(RunScript("room_accessory.txt", data));
}
