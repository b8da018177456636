/*
 * Checks how the player's record under "_data" is read into UserData and written back. Most tests
 * put raw text into the preference store and look at what Load makes of it: defaults for what is
 * missing, of the wrong type or out of range, and a rebuilt record where the text cannot be
 * parsed. Others save, and one reboots to prove that the values reached storage. The last covers
 * the PlayerPrefsExt helpers, which keep booleans and doubles in the same store.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/PlayerPrefsExt.h"
#include "core/UserData.h"
#include "engine/platform/Log.h"
#include "tests/game/GameFixture.h"

using SavedData = GameFixture;

TEST_F(SavedData, AFreshInstallGetsTheDefaults) {
    UserData data = UserData::Load();
    EXPECT_EQ(data.money, 100);
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.latestLevel, 1);
    EXPECT_EQ(data.stage, 1);
    EXPECT_TRUE(data.isSwipeTutorial && data.isTapTutorial && data.isCelciusTutorial);
    EXPECT_TRUE(data.newVirus);
    EXPECT_FALSE(data.newVaccine);
    EXPECT_TRUE(data.sound && data.BGM && data.vibrate);
    EXPECT_TRUE(data.isFirst);
    // One entry for each of the 30 levels, present before any has been played.
    EXPECT_EQ(data.saveStar.size(), 30u);
}

TEST_F(SavedData, TheRecordIsWrittenWithItsKeysInOrderAndSurvivesARestart) {
    UserData data;
    data.money = 1234;
    data.latestLevel = 7;
    data.vaccinePercentage = 12.5f;
    data.saveStar[2] = 3;
    data.Save();
    // rfind with a start of 0 can match only at the very beginning, so a result of 0 means the
    // text starts with these keys in this order.
    EXPECT_EQ(
        prefs().GetString("_data").rfind("{\"sound\":true,\"vibrate\":true,\"BGM\":true,\"money\":1234,", 0),
        0u);
    // Save writes through to storage by itself.
    EXPECT_FALSE(prefs().hasUnsavedChanges());

    Reboot();
    UserData loaded = UserData::Load();
    EXPECT_EQ(loaded.money, 1234);
    EXPECT_EQ(loaded.latestLevel, 7);
    EXPECT_FLOAT_EQ(loaded.vaccinePercentage, 12.5f);
    EXPECT_EQ(loaded.saveStar[2], 3);
}

TEST_F(SavedData, AnOlderRecordKeepsDefaultsForMissingKeys) {
    prefs().SetString("_data", R"({"money":500,"newVirus":false,"level":"three"})");
    UserData data = UserData::Load();
    EXPECT_EQ(data.money, 500);
    EXPECT_FALSE(data.newVirus);
    EXPECT_FALSE(data.newVaccine);
    EXPECT_EQ(data.level, 1);  // the wrong type keeps the default
}

TEST_F(SavedData, NumbersPastAFieldsRangeKeepTheDefaultInsteadOfWrapping) {
    // Each number is past what its field can hold: 5000000000 is above the 32-bit limit of
    // 2147483647, -2147483649 is one below the lowest, and 1e39 is beyond a float. Plain
    // conversion would turn 18446744073709551615 into -1 and 4294967299, which is 2^32 + 3, into a
    // believable 3 stars.
    prefs().SetString("_data",
                      R"({"money":5000000000,"level":-2147483649,"latestLevel":18446744073709551615,)"
                      R"("stage":-3,"vaccinePercentage":1e39,"saveStar":[3,4294967299,2]})");
    UserData data = UserData::Load();
    EXPECT_EQ(data.money, 100);
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.latestLevel, 1);
    EXPECT_EQ(data.stage, 1);  // there is only the one job
    EXPECT_FLOAT_EQ(data.vaccinePercentage, 0.0f);
    // A bad entry is left out, not replaced, so the 2 behind it moves up from the third place to
    // the second.
    EXPECT_EQ(data.saveStar, (std::vector<int32_t>{3, 2}));
}

TEST_F(SavedData, UnreadableTextIsKeptAsideAndProgressRebuiltFromTheOtherKeys) {
    prefs().SetString("_data", "{\"money\": 900, ");
    prefs().SetInt("SaveStar0", 3);
    prefs().SetInt("SaveStar1", 2);
    prefs().SetInt("SaveSkin11", 1);
    engine::LogCapture capture;
    UserData data = UserData::Load();
    EXPECT_TRUE(capture.Contains("could not be read", engine::LogLevel::Error));
    // The damaged text is copied to a key of its own, since "_data" is overwritten by the rebuilt
    // record.
    EXPECT_EQ(prefs().GetString("_data_damaged"), "{\"money\": 900, ");
    UserData written;
    // Parses the stored text separately from `data`, which alone would only prove the values in
    // memory.
    ASSERT_TRUE(UserData::FromJson(prefs().GetString("_data"), written)) << "the rebuilt record is saved";
    // Stars at index 0 and 1 mean that levels 1 and 2 are done, so 3 comes next.
    EXPECT_EQ(written.latestLevel, 3);
    EXPECT_FALSE(data.isFirst);  // so the first-run values never overwrite what is there
    EXPECT_EQ(data.latestLevel, 3);
    EXPECT_EQ(prefs().GetInt("SaveSkin11"), 1);

    // Clears the stars and rooms as well, leaving nothing to rebuild from.
    prefs().DeleteAll();
    prefs().SetString("_data", "not json");
    EXPECT_TRUE(UserData::Load().isFirst);  // nothing else saved: a first run
}

TEST_F(SavedData, BooleansAndDoublesReadWithTheirDefaults) {
    EXPECT_TRUE(PlayerPrefsExt::GetBool("x", true));
    EXPECT_FALSE(PlayerPrefsExt::GetBool("x"));
    prefs().SetInt("x", 2);
    // The default counts only when the key is absent; a stored 2 is present and reads as false.
    EXPECT_FALSE(PlayerPrefsExt::GetBool("x", true));
    PlayerPrefsExt::SetBool("y", true);
    EXPECT_EQ(prefs().GetInt("y"), 1);
    EXPECT_TRUE(PlayerPrefsExt::GetBool("y", false));

    // 0.1 and a third have no exact binary form, and the other two lie far out in the range.
    // Compared exactly, so a stored form with too few digits would fail.
    for (double value : {0.1, 1.0 / 3.0, -2.5e-300, std::numeric_limits<double>::max()}) {
        PlayerPrefsExt::SetDouble("d", value);
        EXPECT_EQ(PlayerPrefsExt::GetDouble("d"), value);
    }
    EXPECT_EQ(PlayerPrefsExt::GetDouble("absent", 4.25), 4.25);
    EXPECT_EQ(PlayerPrefsExt::StringToDouble(""), 0);
    EXPECT_EQ(PlayerPrefsExt::StringToDouble("abc"), 0);
}
