/*
 * Checks what equipping a room item changes: the object or material on show, the saved choice, and
 * the accessory held by the doctors in the room and on the menu. Category 0 is the accessory, 1 to
 * 7 are furniture loaded as separate objects, and 8 to 10 are surfaces whose material is swapped.
 * Furniture arrives some time after SetItem, so those tests step the clock before looking, while
 * the saved list and the surfaces can be read at once. Restart tests rebuild the room from the
 * same data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Const.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/room/RoomFixture.h"

namespace {

using RoomDecoration = RoomFixture;

// One flag for each accessory variant, in the order of the doctors' staff lists.
const std::vector<bool> kNone{false, false, false};

// Ownership of the accessories written before start-up, with the record saying the first run is over
// so the first-run pattern does not overwrite it.
void SaveOwnedAccessories(engine::PrefStore& prefs, const std::vector<int>& owned, int equipped) {
    UserData record;
    record.isFirst = false;
    prefs.SetString(UserData::KEY, record.ToJson());
    for (int variant : owned)
        prefs.SetInt("SaveSkin0" + std::to_string(variant), 1);
    prefs.SetInt("SaveEquip0", equipped);
}

}  // namespace

TEST_F(RoomDecoration, AFirstStartShowsVariantZeroOfEverythingAndNoAccessory) {
    EXPECT_EQ(game->Equip(), std::vector<int>(11, 0));
    for (int category = 1; category <= 7; ++category) {
        SCOPED_TRACE(category);
        engine::Object* piece = Piece(category);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->name(), std::string(SettingRoom::Furniture(category).resourceName) + "0");
        EXPECT_EQ(piece->parent(), room->parent.get());
        ExpectNear(piece->transform().localPosition(), SettingRoom::Furniture(category).localPosition, 1e-6f);
    }
    // The total catches a duplicate or leftover instance that the checks on each slot would not
    // see.
    EXPECT_EQ(FurnitureNames().size(), 7u);
    EXPECT_EQ(room->wallpaper->materials[0], room->matWallpaper[0]);
    EXPECT_EQ(room->floor->materials[0], room->matFloor[0]);
    EXPECT_EQ(room->ceiling->materials[0], room->matCeilling[0]);
    EXPECT_EQ(RoomStaff(), kNone);
    EXPECT_EQ(MenuStaff(), kNone);
}

TEST_F(RoomDecoration, EveryVariantOfEveryPieceIsItsOwnTemplate) {
    // Seven names with three variants each make 21 templates, all looked up by the path a piece is
    // loaded from; the room itself is checked separately.
    auto& resources = world->Get<engine::Resources>();
    for (const char* name : {"Bed", "Table", "Object", "Poster", "Cabinet", "Carpet", "Lamp"})
        for (int variant = 0; variant < 3; ++variant)
            EXPECT_TRUE(
                resources.LoadTemplate(std::string(Const::ROOMITEM_PATH) + name + std::to_string(variant)))
                << name << variant;
    EXPECT_TRUE(resources.LoadTemplate(std::string(Const::ROOM_PATH) + "Room"));
}

TEST_F(RoomDecoration, SetItemLoadsTheBedVariantInPlaceAndSavesItAtOnce) {
    room->SetItem(1, 2);
    EXPECT_EQ(game->Equip()[1], 2) << "the saved list changes at once";
    EXPECT_EQ(prefs().GetInt("SaveEquip1", -1), 2);
    EXPECT_FALSE(prefs().hasUnsavedChanges()) << "a new choice reaches the disk before the player can quit";
    // The old bed leaves its slot in the same call, so code reading a slot has to expect null
    // until the load is done.
    EXPECT_EQ(Piece(1), nullptr) << "the slot is empty while the new bed loads";

    Seconds(0.2);
    engine::Object* bed = Piece(1);
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->name(), "Bed2");
    EXPECT_EQ(bed->parent(), room->parent.get());
    ExpectNear(bed->transform().localPosition(), {-2.291535f, 0.2731063f, -3.05f}, 1e-6f);
    std::vector<std::string> names = FurnitureNames();
    // The new bed being in its slot does not prove the old one is gone; it could still be under
    // the parent without a slot pointing to it.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Bed0"), 0);
}

TEST_F(RoomDecoration, SetItemOfASurfaceSwapsItsMaterial) {
    room->SetItem(9, 1);
    EXPECT_EQ(game->Equip()[9], 1);
    // No time passes between the call and this check, unlike with furniture: a surface changes
    // immediately.
    EXPECT_EQ(room->floor->materials[0], room->matFloor[1]);
    room->SetItem(8, 2);
    room->SetItem(10, 1);
    EXPECT_EQ(room->wallpaper->materials[0], room->matWallpaper[2]);
    EXPECT_EQ(room->ceiling->materials[0], room->matCeilling[1]);
    // Guards the floor check above, which would prove little if both variants used the same
    // material.
    EXPECT_NE(room->matFloor[0]->name, room->matFloor[1]->name);
}

TEST_F(RoomDecoration, TwoEquipsOfOnePieceInQuickSuccessionLeaveOnlyTheLaterOne) {
    // Same frame, and one fixed step apart: either way the first load must not stay behind.
    room->SetItem(1, 1);
    room->SetItem(1, 2);
    Seconds(0.3);
    EXPECT_EQ(FurnitureNames().size(), 7u);
    ASSERT_NE(Piece(1), nullptr);
    EXPECT_EQ(Piece(1)->name(), "Bed2");

    // Here the first carpet request gets two frames before it is replaced, and the later choice
    // has the lower variant number, so order alone decides which one stays.
    room->SetItem(6, 2);
    Frames(2);
    room->SetItem(6, 1);
    Seconds(0.3);
    EXPECT_EQ(FurnitureNames().size(), 7u);
    ASSERT_NE(Piece(6), nullptr);
    EXPECT_EQ(Piece(6)->name(), "Carpet1");
    EXPECT_EQ(game->Equip()[6], 1);
}

TEST_F(RoomDecoration, AMissingPieceLeavesItsSlotEmptyWithAWarning) {
    // Removing the template makes the load fail for a variant that is otherwise valid, so the
    // request passes the range check and fails only when loading.
    world->Get<engine::Resources>().Unregister(std::string(Const::ROOMITEM_PATH) + "Lamp1");
    room->SetItem(7, 1);
    Seconds(0.3);
    EXPECT_EQ(Piece(7), nullptr);
    // The choice is kept even though nothing could be shown for it.
    EXPECT_EQ(game->Equip()[7], 1);
    EXPECT_TRUE(log.Contains("This Path: Prefabs/Environment/RoomItem/Lamp1 may not be found"));
}

TEST_F(RoomDecoration, ACategoryOrVariantThatDoesNotExistChangesNothing) {
    // One past the last category, one below the first, one past the last bed variant, and a
    // negative variant of a surface.
    for (auto [category, variant] : {std::pair{11, 0}, {-1, 0}, {1, 3}, {9, -1}}) {
        room->SetItem(category, variant);
        Seconds(0.1);
    }
    EXPECT_EQ(game->Equip(), std::vector<int>(11, 0));
    ASSERT_NE(Piece(1), nullptr);
    EXPECT_EQ(Piece(1)->name(), "Bed0");
    EXPECT_EQ(room->floor->materials[0], room->matFloor[0]);
    EXPECT_TRUE(log.Contains("Room: there is no item 3 in category 1"));
}

// `owned` is written before start-up and `equips` is played afterwards. `equips` needs at least
// one entry, because the test reads its last element, and `what` becomes part of the test name, so
// it has to be a plain identifier.
struct AccessoryCase {
    const char* what;
    std::vector<int> owned;
    std::vector<int> equips;  // SetItem(0, v) for each, all in one frame
    std::vector<bool> shown;
};

class RoomAccessory : public RoomFixture, public ::testing::WithParamInterface<AccessoryCase> {
  protected:
    void SetUp() override {
        // Has to come before Boot, which reads ownership and the equipped choice on the way to the
        // menu.
        SaveOwnedAccessories(prefs(), GetParam().owned, 0);
        Boot();
    }
};

TEST_P(RoomAccessory, BothDoctorsHoldTheEquippedAccessoryOnlyWhileItIsOwned) {
    const AccessoryCase& c = GetParam();
    for (int variant : c.equips)
        room->SetItem(0, variant);
    // Both doctors are checked only after all the choices have been made, so the last one decides.
    // Owning 1 and equipping 1 then 2 shows nothing: an unowned choice does not fall back to the
    // earlier accessory.
    Seconds(0.3);
    EXPECT_EQ(RoomStaff(), c.shown);
    EXPECT_EQ(MenuStaff(), c.shown);
    EXPECT_EQ(game->Equip()[0], c.equips.back()) << "the choice is stored whether or not it can show";
}

INSTANTIATE_TEST_SUITE_P(
    Room, RoomAccessory,
    ::testing::Values(AccessoryCase{"NotOwned", {}, {1}, kNone},
                      AccessoryCase{"Owned", {1}, {1}, {false, true, false}},
                      AccessoryCase{"OwnedThenNotOwned", {1}, {1, 2}, kNone},
                      AccessoryCase{"TwoOwnedInOneFrame", {1, 2}, {1, 2}, {false, false, true}},
                      AccessoryCase{"BackToTheFirst", {0, 2}, {2, 0}, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RoomDecoration, AStartWithAnOwnedAccessoryEquippedShowsItOnBothDoctors) {
    SaveOwnedAccessories(prefs(), {2}, 2);
    // Restart starts over from the data folder, so values set by hand must be written to disk
    // first.
    prefs().Save();
    Restart();
    EXPECT_EQ(RoomStaff(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(MenuStaff(), (std::vector<bool>{false, false, true}));
}

TEST_F(RoomDecoration, ARestartRebuildsTheRoomFromTheSavedChoices) {
    room->SetItem(1, 2);
    room->SetItem(3, 1);
    room->SetItem(9, 2);
    Seconds(0.3);
    // There is no explicit save before this; the choices survive because SetItem writes them
    // itself.
    Restart();
    EXPECT_EQ(game->Equip(), (std::vector<int>{0, 2, 0, 1, 0, 0, 0, 0, 0, 2, 0}));
    ASSERT_NE(Piece(1), nullptr);
    EXPECT_EQ(Piece(1)->name(), "Bed2");
    ExpectNear(Piece(1)->transform().localPosition(), SettingRoom::Furniture(1).localPosition, 1e-6f);
    ASSERT_NE(Piece(3), nullptr);
    EXPECT_EQ(Piece(3)->name(), "Object1");
    EXPECT_EQ(room->floor->materials[0], room->matFloor[2]);
    EXPECT_EQ(FurnitureNames().size(), 7u);
}

TEST_F(RoomDecoration, ASavedVariantThatDoesNotExistFallsBackToTheFreeOne) {
    // Written directly to the preferences because SetItem refuses such variants. One is too high
    // and belongs to a surface, the other is negative and belongs to furniture, so both kinds of
    // category are covered.
    prefs().SetInt("SaveEquip9", 7);
    prefs().SetInt("SaveEquip2", -3);
    prefs().Save();
    Restart();
    // The list in memory is corrected as well as the display, so later readers of Equip get a
    // valid variant.
    EXPECT_EQ(game->Equip()[9], 0);
    EXPECT_EQ(game->Equip()[2], 0);
    EXPECT_EQ(room->floor->materials[0], room->matFloor[0]);
    ASSERT_NE(Piece(2), nullptr);
    EXPECT_EQ(Piece(2)->name(), "Table0");
    EXPECT_TRUE(log.Contains("Room: saved variant 7 of category 9 does not exist, showing variant 0"));
}
