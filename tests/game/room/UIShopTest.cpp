/*
 * Drives the room's shop screen inside a running game: prices, buying, equipping, the two views,
 * the category carousel and the ways out. Typically a test fills the wallet, enters the shop,
 * calls a handler or presses a button, and then lets simulated time pass before it reads scales,
 * camera places or room pieces. Money, ownership and the equipped variant are read from the game
 * object, labels and greyed buttons from the shop's rows, so a purchase has to reach both.
 * Handlers change state and text at once, whereas scaling, camera flights and changes of screen
 * need the waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UserData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "room/ShopPrices.h"
#include "tests/game/room/RoomFixture.h"

namespace {

// The helpers address a row by category and a button by variant, both from zero. They cast to
// size_t without a check, so a negative argument would become a huge index; the out-of-range pairs
// tested below go straight to the shop's handlers instead.
class Shop : public RoomFixture {
  protected:
    SkinDetail& Row(int category) { return shop->skinDetails[size_t(category)]; }
    engine::Button& BuyButton(int category, int variant) { return *Row(category).buySkin[size_t(variant)]; }
    engine::Button& EquipButton(int category, int variant) {
        return *Row(category).equipSkin[size_t(variant)];
    }
    std::string EquipLabel(int category, int variant) {
        return Row(category).equipText[size_t(variant)]->text();
    }
    // Shown and greyed are separate states: ownership hides the buy button, while too little money
    // leaves it visible but not interactable.
    bool BuyShown(int category, int variant) { return BuyButton(category, variant).object().activeSelf(); }
    // The views show and hide their buttons by scaling them between 0 and 1, so a scale of 0 means
    // hidden even though the object may still be active.
    float Scale(const engine::Ref<engine::Button>& button) { return button->transform().localScale().x; }

    // ViewHome(false) opens the shop view and ViewHome(true) returns to the room view. Half a
    // second outlasts the slowest button change on the way in, which is over by 0.45 s in the swap
    // test.
    void OpenShopView() {
        shop->ViewHome(false);
        Seconds(0.5);
    }
};

}  // namespace

// Row 0 prices its three variants, while rows 1 to 10 price two because their variant 0 is free.
// The price index is therefore the variant itself in row 0 and the variant minus one in the other
// rows.
TEST_F(Shop, ElevenRowsPricedForTheStageEconomy) {
    ASSERT_EQ(shop->skinDetails.size(), 11u);
    EXPECT_EQ(Row(0).price.size(), 3u) << "every accessory has a price";
    for (int category = 0; category < 11; ++category) {
        SCOPED_TRACE(category);
        EXPECT_EQ(Row(category).price, ShopPrices::For(category));
        // Row numbers and carousel pages share one numbering; reordering one without the other
        // would show a title above the wrong goods.
        EXPECT_EQ(Row(category).name, ScrollSnapping::PageTitle(category));
        if (category > 0) {
            EXPECT_EQ(Row(category).price.size(), 2u);
        }
        // A few stages buy the first thing; no variant costs less than the one before it.
        for (size_t j = 1; j < Row(category).price.size(); ++j)
            EXPECT_LT(Row(category).price[j - 1], Row(category).price[j]);
        // Prices rise strictly within a row, so a lower bound on the first entry holds for the
        // whole row.
        EXPECT_GE(Row(category).price.front(), 1000);
    }
}

// The equipped index starts at 0 in each category, but it means something different in row 0:
// accessory 0 still has to be bought, so it must not read as equipped, whereas variant 0 of a room
// piece is owned from the start.
TEST_F(Shop, AtFirstNoAccessoryReadsEquippedAndEveryRoomPieceHasItsFreeVariantEquipped) {
    for (int variant = 0; variant < 3; ++variant) {
        EXPECT_EQ(EquipLabel(0, variant), UIShop::kEquip);
        // Lack of ownership does not grey the equip button. It lies under the buy button, and the
        // handler has to refuse an unowned variant by itself.
        EXPECT_TRUE(EquipButton(0, variant).interactable());
        EXPECT_TRUE(BuyShown(0, variant));
    }
    for (int category = 1; category < 11; ++category) {
        SCOPED_TRACE(category);
        EXPECT_FALSE(BuyShown(category, 0));
        EXPECT_EQ(EquipLabel(category, 0), UIShop::kEquipped);
        EXPECT_FALSE(EquipButton(category, 0).interactable());
        EXPECT_TRUE(BuyShown(category, 1));
        EXPECT_TRUE(BuyShown(category, 2));
        EXPECT_EQ(EquipLabel(category, 2), UIShop::kEquip);
    }
    EXPECT_EQ(shop->tempType, (std::array<int32_t, 11>{}));
}

TEST_F(Shop, AnOwnedEquippedAccessoryReadsEquippedAfterARestart) {
    // The record, the ownership flag and the equipped index are all written and saved before
    // Restart(), so what the shop shows afterwards has to come from the preferences.
    UserData record;
    record.isFirst = false;
    prefs().SetString(UserData::KEY, record.ToJson());
    // The digits of the key are category and then variant, so 01 is variant 1 of row 0. SaveEquip0
    // holds the equipped variant of category 0 as its value.
    prefs().SetInt("SaveSkin01", 1);
    prefs().SetInt("SaveEquip0", 1);
    prefs().Save();
    Restart();
    EXPECT_EQ(EquipLabel(0, 1), UIShop::kEquipped);
    EXPECT_FALSE(EquipButton(0, 1).interactable());
    EXPECT_FALSE(BuyShown(0, 1));
    EXPECT_EQ(EquipLabel(0, 0), UIShop::kEquip);
    EXPECT_EQ(shop->tempType[0], 1);
}

TEST_F(Shop, MoneyEqualToThePriceBuysAndLeavesNothingElseAffordable) {
    // This is exactly the price of variant 2 in row 1, since the purchase below must bring the
    // wallet to 0. If that price changes, this number has to change with it.
    SetWallet(9500);
    EnterShop();
    EXPECT_EQ(shop->money->text(), "9500");
    EXPECT_TRUE(BuyButton(1, 2).interactable()) << "equal money is enough";
    EXPECT_FALSE(BuyButton(9, 2).interactable());

    size_t sounds = SoundMark();
    shop->BuySkin(1, 2);
    EXPECT_EQ(game->Money(), 0);
    EXPECT_EQ(shop->money->text(), "0");
    EXPECT_TRUE(game->Skin()[1][2]);
    EXPECT_FALSE(BuyShown(1, 2)) << "the equip button under it shows now";
    EXPECT_EQ(prefs().GetInt("SaveSkin12", 0), 1);
    EXPECT_FALSE(prefs().hasUnsavedChanges()) << "ownership and money reach the disk together";
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"Accept"});
    // With nothing left, each buy button that is still shown and has a price above zero must be
    // grey. value_or(0) skips a variant for which PriceOf has no price.
    for (int category = 0; category < 11; ++category)
        for (int variant = 0; variant < 3; ++variant)
            if (BuyShown(category, variant) && Row(category).PriceOf(variant).value_or(0) > 0) {
                EXPECT_FALSE(BuyButton(category, variant).interactable()) << category << "/" << variant;
            }
    EXPECT_EQ(game->Equip()[1], 0) << "buying does not equip";
}

// One purchase and the sum it must take from the wallet. The sums are read from the price list, so
// the cases check which entry a variant is charged, not the amounts themselves.
struct PriceCase {
    int category;
    int variant;
    int paid;
};

class ShopPrice : public Shop, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPrice, EachBuyButtonChargesItsOwnEntryOfTheRow) {
    const PriceCase& c = GetParam();
    // The wallet has to cover the dearest case; otherwise the purchase would be refused and the
    // balance would not move.
    SetWallet(50000);
    EnterShop();
    shop->BuySkin(c.category, c.variant);
    EXPECT_EQ(game->Money(), 50000 - c.paid);
    EXPECT_TRUE(game->Skin()[size_t(c.category)][size_t(c.variant)]);
}

// Row 1 lists variants 1 and 2, so variant 2 is its second entry; the accessory row lists all three.
INSTANTIATE_TEST_SUITE_P(Room, ShopPrice,
                         ::testing::Values(PriceCase{1, 2, ShopPrices::For(1)[1]},
                                           PriceCase{1, 1, ShopPrices::For(1)[0]},
                                           PriceCase{0, 0, ShopPrices::For(0)[0]},
                                           PriceCase{0, 2, ShopPrices::For(0)[2]},
                                           PriceCase{10, 2, ShopPrices::For(10)[1]}));

TEST_F(Shop, ABuyThatCannotBePaidOrIsAlreadyOwnedChangesNothing) {
    // One coin short, the counterpart of the test where the money equals the price.
    SetWallet(ShopPrices::For(1)[1] - 1);
    EnterShop();
    EXPECT_FALSE(BuyButton(1, 2).interactable());
    size_t sounds = SoundMark();
    // Straight to the handler, past the greyed button: the money still never goes below zero.
    shop->BuySkin(1, 2);
    // Variant 0 of this row is owned from the start, so this call takes the already-owned path.
    shop->BuySkin(1, 0);
    // Each pair breaks one bound: 11 is one past the last category, 3 one past the last variant,
    // and the negative ones lie before the first. The first pair names its type so that the list's
    // type can be deduced; the others convert to it.
    for (auto [category, variant] : {std::pair{11, 0}, {-1, 1}, {1, 3}, {1, -1}})
        shop->BuySkin(category, variant);
    EXPECT_EQ(game->Money(), ShopPrices::For(1)[1] - 1);
    EXPECT_FALSE(game->Skin()[1][2]);
    EXPECT_TRUE(BuyShown(1, 2));
    EXPECT_TRUE(SoundsSince(sounds).empty());

    // Variant 1 of row 4 is the first entry of its price list. The first call charges it, and the
    // second must find it owned and leave the balance alone.
    SetWallet(20000);
    shop->BuySkin(4, 1);
    shop->BuySkin(4, 1);
    EXPECT_EQ(game->Money(), 20000 - ShopPrices::For(4)[0])
        << "a second press of a bought variant is free of charge";
}

TEST_F(Shop, EquippingMovesTheMarkAndShowsTheVariantInTheRoom) {
    SetWallet(20000);
    EnterShop();
    shop->BuySkin(1, 2);
    // Marked after the purchase, because buying plays the same Accept sound and would otherwise be
    // counted here.
    size_t sounds = SoundMark();
    shop->EquipSkin(1, 2);
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"Accept"});
    EXPECT_EQ(EquipLabel(1, 0), UIShop::kEquip);
    EXPECT_TRUE(EquipButton(1, 0).interactable());
    EXPECT_EQ(EquipLabel(1, 2), UIShop::kEquipped);
    EXPECT_FALSE(EquipButton(1, 2).interactable());
    EXPECT_EQ(shop->tempType[1], 2);
    EXPECT_EQ(game->Equip()[1], 2);
    // Labels and the equipped index have changed by the time the call returns, while the piece in
    // the room is looked up only after this wait.
    Seconds(0.3);
    ASSERT_NE(Piece(1), nullptr);
    EXPECT_EQ(Piece(1)->name(), "Bed2");
    ExpectNear(Piece(1)->transform().localPosition(), {-2.291535f, 0.2731063f, -3.05f}, 1e-6f);
}

TEST_F(Shop, AVariantThatIsNotOwnedCannotBeEquipped) {
    EnterShop();
    shop->EquipSkin(1, 1);
    shop->EquipSkin(0, 2);
    Seconds(0.3);
    EXPECT_EQ(game->Equip()[1], 0);
    // An index of 0 does not tell whether an accessory is worn, since it is also the starting
    // value, so RoomStaff() is checked as well.
    EXPECT_EQ(game->Equip()[0], 0);
    EXPECT_EQ(EquipLabel(1, 0), UIShop::kEquipped);
    EXPECT_EQ(EquipLabel(1, 1), UIShop::kEquip);
    EXPECT_EQ(Piece(1)->name(), "Bed0");
    EXPECT_EQ(RoomStaff(), (std::vector<bool>{false, false, false}));
}

TEST_F(Shop, EveryEntryOpensOnTheRoomViewWithFreshMoney) {
    EnterShop();
    EXPECT_TRUE(room->cam->activeSelf());
    EXPECT_FALSE(game->mainmenuCamera->activeSelf());
    EXPECT_FALSE(game->doctorMainMenu->object().activeSelf());
    EXPECT_FLOAT_EQ(Scale(shop->viewHome), 0.0f);
    EXPECT_FLOAT_EQ(Scale(shop->viewShop), 1.0f);
    EXPECT_FLOAT_EQ(Scale(shop->play), 1.0f);
    EXPECT_FLOAT_EQ(Scale(shop->backHome), 1.0f);
    EXPECT_EQ(shop->anim->currentState(), "Hidden");

    // Leaves the screen in the shop view with an old balance, so that anything carried over from
    // the earlier visit would show after the next entry.
    OpenShopView();
    SetWallet(3333);
    shop->EnableUIShop();
    EXPECT_EQ(shop->money->text(), "3333");
    EXPECT_FLOAT_EQ(Scale(shop->viewShop), 0.0f) << "the entry starts from nothing";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Scale(shop->viewHome), 0.0f);
    EXPECT_FLOAT_EQ(Scale(shop->viewShop), 1.0f);
    EXPECT_FLOAT_EQ(Scale(shop->play), 1.0f);
    // 3333 covers accessory 1 but not accessory 2, which shows that the greying was worked out
    // again from the new balance.
    EXPECT_TRUE(BuyButton(0, 1).interactable());
    EXPECT_FALSE(BuyButton(0, 2).interactable());
}

TEST_F(Shop, TheTwoViewsSwapTheirButtonsOnTheirOwnTimes) {
    EnterShop();
    shop->ViewHome(false);
    EXPECT_EQ(shop->anim->currentState(), "Enter");
    // isMove is off while the shop view holds the camera on a category, and on again once the room
    // view is back.
    EXPECT_FALSE(room->camScript->isMove) << "the carousel's page flies the camera to the accessory";
    Seconds(0.35);
    EXPECT_FLOAT_EQ(Scale(shop->viewHome), 1.0f);
    EXPECT_FLOAT_EQ(Scale(shop->play), 0.0f);
    // After 0.35 s the shrink has run for 0.25 s and must not be finished; after 0.45 s it has run
    // for 0.35 s and must be. The two waits bracket its length.
    EXPECT_GT(Scale(shop->viewShop), 0.0f) << "its shrink waits 0.1 s";
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Scale(shop->viewShop), 0.0f);
    ExpectNear(CameraPlace().localPosition(), SettingRoom::Focus(0).localPosition);

    shop->ViewHome(true);
    EXPECT_EQ(shop->anim->currentState(), "Close");
    Seconds(0.35);
    EXPECT_FLOAT_EQ(Scale(shop->viewHome), 0.0f);
    EXPECT_FLOAT_EQ(Scale(shop->viewShop), 0.0f) << "it grows back only after 0.6 s";
    // That makes 0.95 s since the call: 0.6 s of waiting plus up to 0.35 s in which the button has
    // to reach full size.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Scale(shop->viewShop), 1.0f);
    EXPECT_FLOAT_EQ(Scale(shop->play), 1.0f);
    EXPECT_TRUE(room->camScript->isMove);
    ExpectNear(CameraPlace().localPosition(), SettingRoom::Home().localPosition);
}

TEST_F(Shop, TheArrowsPageToTheBedAndStopAtTheCeiling) {
    EnterShop();
    OpenShopView();
    ScrollSnapping& carousel = *shop->scrollSnap;
    EXPECT_FALSE(carousel.prev->object().activeSelf());
    Press(carousel.next);
    Seconds(0.5);
    EXPECT_EQ(carousel.currentPage, 1);
    EXPECT_EQ(carousel.itemText->text(), "Bed");
    EXPECT_TRUE(carousel.prev->object().activeSelf());
    EXPECT_FALSE(room->camScript->isMove);
    ExpectNear(CameraPlace().localPosition(), SettingRoom::Focus(1).localPosition);
    EXPECT_FLOAT_EQ(FieldOfView(), 70.0f);

    // Nine steps lead from page 1 to page 10. No time passes between the calls, so the page number
    // has to advance with each call and not with each finished scroll.
    for (int i = 0; i < 9; ++i)
        carousel.NextChoice();
    Seconds(0.5);
    ASSERT_EQ(carousel.currentPage, 10);
    EXPECT_FALSE(carousel.next->object().activeSelf());

    // Once more on the last page: it stays, yet answers with the sound and the same title and arrows.
    size_t sounds = SoundMark();
    // The title is blanked first; otherwise the old text would satisfy the check below even if the
    // call on the last page wrote nothing.
    carousel.itemText->SetText("");
    carousel.NextChoice();
    Seconds(1.0);
    EXPECT_EQ(carousel.currentPage, 10);
    EXPECT_FLOAT_EQ(carousel.container->anchoredPosition().x, carousel.pagePos[10].x);
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"Accept"});
    EXPECT_EQ(carousel.itemText->text(), "Ceiling");
    EXPECT_FALSE(carousel.next->object().activeSelf());
    EXPECT_TRUE(carousel.prev->object().activeSelf());
    ExpectTurnedTo(CameraPlace().localRotation(), SettingRoom::Focus(10).eulerAngles);
}

TEST_F(Shop, HomeGoesBackToTheMenuViewAndPlayToTheNextStage) {
    EnterShop();
    Press(shop->backHome);
    Seconds(1.5);
    EXPECT_EQ(ui->currState, Enums::UISTATE::MENU);
    EXPECT_FALSE(room->cam->activeSelf());
    EXPECT_TRUE(game->mainmenuCamera->activeSelf());
    EXPECT_TRUE(game->doctorMainMenu->object().activeSelf());

    game->NewVirus(false);
    EnterShop();
    Press(shop->play);
    // The press only begins the exit: the button is still at full size here and has shrunk to
    // nothing 0.4 s later.
    EXPECT_FLOAT_EQ(Scale(shop->play), 1.0f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Scale(shop->play), 0.0f);
    EXPECT_FLOAT_EQ(Scale(shop->backHome), 0.0f);
    Seconds(3.0);
    EXPECT_EQ(ui->currState, Enums::UISTATE::INGAME);
    EXPECT_FALSE(room->cam->activeSelf());
    EXPECT_NE(game->levelController(), nullptr);
}

TEST_F(Shop, TheBackKeyLeavesLikeHomeAndTheCarouselKeepsItsPageForNextTime) {
    EnterShop();
    OpenShopView();
    shop->scrollSnap->NextChoice();
    shop->scrollSnap->NextChoice();
    Seconds(0.5);
    PressBack();
    Seconds(1.5);
    EXPECT_EQ(ui->currState, Enums::UISTATE::MENU);
    EXPECT_FALSE(room->cam->activeSelf());

    EnterShop();
    // The page survives leaving the shop, but the view does not: two steps from page 0 give page
    // 2, while the screen opens on the room view with the camera at its home place.
    EXPECT_EQ(shop->scrollSnap->currentPage, 2);
    EXPECT_EQ(shop->anim->currentState(), "Hidden") << "back on the room view";
    Seconds(0.5);
    ExpectNear(CameraPlace().localPosition(), SettingRoom::Home().localPosition);
    shop->ViewHome(false);
    // No time has passed since ViewHome(false), so the title of the remembered page must be
    // written within the call.
    EXPECT_EQ(shop->scrollSnap->itemText->text(), "Table");
}
