/*
 * Checks when the UI manager applies a state and which screens each state shows. A call to UIState
 * raises a touch blocker at once and changes the screens on a later frame, or after the delay it
 * was given. The tests therefore look at the manager both inside that gap and after it.
 * ActiveScreens lists the visible screens by name, in a fixed order that the comparisons rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Slider.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UIJobSelect.h"
#include "ui/UILoading.h"
#include "ui/UISettings.h"

using Enums::UISTATE;

namespace {

class UIStateTiming : public ScreensFixture {
  protected:
    void SetUp() override { BootToMenu(); }
};

}  // namespace

TEST_F(UIStateTiming, StartUpEndsInTheMenuWithAFullBarAndTheBlockerDown) {
    EXPECT_EQ(ui->currState, UISTATE::MENU);
    EXPECT_EQ(ui->ActiveScreens(), std::vector<std::string>{"mainMenu"});
    ASSERT_TRUE(ui->uiLoading);
    EXPECT_FLOAT_EQ(ui->uiLoading->currValue, 1.0f);
    EXPECT_FLOAT_EQ(ui->uiLoading->loadingBar->value(), 1.0f);
    // Every screen exists, hidden, and every component was found.
    for (const auto* screen : {&ui->gameplay, &ui->leaveConfirm, &ui->result, &ui->shop, &ui->settings,
                               &ui->raycast, &ui->transition, &ui->stageSelect, &ui->jobSelect, &ui->catchObj,
                               &ui->bribe, &ui->vaccine, &ui->virus})
        EXPECT_TRUE(*screen);
    EXPECT_TRUE(ui->uiGameplay && ui->uiMenu && ui->uiLeaveConf && ui->uiResult && ui->uiTransition &&
                ui->uiShop && ui->uiSettings && ui->uiStageSelect && ui->uiJobSelect && ui->uiCatch &&
                ui->uiVirus && ui->uiVaccine && ui->levelOrganizer);
}

TEST_F(UIStateTiming, AStateAppliesOnALaterFrameBehindTheBlocker) {
    ui->UIState(UISTATE::SETTINGS, 0);
    // The settings have to be fully applied first, so that the old and new states can be told
    // apart in the checks below.
    Frames(1);
    ASSERT_EQ(ui->currState, UISTATE::SETTINGS);

    ui->UIState(UISTATE::MENU, 0);
    EXPECT_TRUE(ui->raycastActive()) << "the blocker goes up inside the call";
    EXPECT_TRUE(Shown(ui->settings)) << "but nothing changes inside the call";
    EXPECT_FALSE(Shown(ui->mainMenu));
    EXPECT_EQ(ui->currState, UISTATE::SETTINGS);

    // The back key in that frame meets the blocker: no quit popup now or later.
    PressBack();
    // PressBack runs a frame itself, so the state asked for above has landed by now.
    EXPECT_EQ(ui->currState, UISTATE::MENU);
    EXPECT_TRUE(Shown(ui->mainMenu));
    EXPECT_FALSE(Shown(ui->settings));
    EXPECT_FALSE(ui->raycastActive());
    // A quit popup asked for with a delay would show up within this second.
    Seconds(1);
    EXPECT_EQ(ui->currState, UISTATE::MENU);
    EXPECT_FALSE(Shown(ui->leaveConfirm));
}

TEST_F(UIStateTiming, AStateAskedForLaterAppliesAfterOneAskedForAtOnce) {
    ui->UIState(UISTATE::SETTINGS, 0.5f);
    // The second request does not cancel the first. Both stay pending, and each applies when its
    // own delay runs out.
    ui->UIState(UISTATE::MENU, 0);
    Frames(1);
    EXPECT_EQ(ui->currState, UISTATE::MENU);
    EXPECT_TRUE(Shown(ui->mainMenu));
    EXPECT_FALSE(Shown(ui->settings));
    // With the settings still on their way, touches stay out.
    EXPECT_TRUE(ui->raycastActive());

    // Together with the frame above this is still short of 0.5 seconds; the next 0.15 carry the
    // clock past it.
    Seconds(0.4);
    EXPECT_EQ(ui->currState, UISTATE::MENU);
    Seconds(0.15);
    EXPECT_EQ(ui->currState, UISTATE::SETTINGS);
    EXPECT_TRUE(Shown(ui->settings));
    EXPECT_FALSE(Shown(ui->mainMenu));
    EXPECT_FALSE(ui->raycastActive());
}

TEST_F(UIStateTiming, TheDelayIsRealTimeAndIgnoresTheTimeScale) {
    world->time().timeScale = 0.0;
    ui->UIState(UISTATE::SETTINGS, 0.5f);
    Seconds(0.55);
    EXPECT_EQ(ui->currState, UISTATE::SETTINGS);
    world->time().timeScale = 1.0;
}

TEST_F(UIStateTiming, JobSelectOnlyRecordsTheStateAndTheBackKeyLeadsHome) {
    std::vector<std::string> before = ui->ActiveScreens();
    ui->UIState(UISTATE::JOBSELECT, 0.2f);
    Seconds(0.25);
    EXPECT_EQ(ui->currState, UISTATE::JOBSELECT);
    // The list is the same as before the call, so the menu is still on screen although the state
    // has moved on.
    EXPECT_EQ(ui->ActiveScreens(), before);
    PressBack();
    Frames(1);
    EXPECT_EQ(ui->currState, UISTATE::MENU);
}

TEST_F(UIStateTiming, EachStateShowsAndHidesItsScreens) {
    struct Case {
        UISTATE state;
        std::vector<std::string> shown;
    };
    // From the menu; a state leaves alone whatever it does not name.
    for (const Case& c :
         {Case{UISTATE::LEAVE, {"mainMenu", "leaveConfirm"}}, Case{UISTATE::SETTINGS, {"settings"}},
          Case{UISTATE::STAGESELECT, {"mainMenu", "stageSelect"}}, Case{UISTATE::SHOP, {"shop"}},
          Case{UISTATE::VIRUS, {"mainMenu", "virus"}}}) {
        // Each case starts from the menu again, because screens left open by the case before would
        // show up in the next list.
        ui->UIState(UISTATE::MENU, 0);
        Frames(1);
        ui->UIState(c.state, 0);
        Frames(1);
        EXPECT_EQ(ui->currState, c.state);
        EXPECT_EQ(ui->ActiveScreens(), c.shown) << Enums::Name(c.state);
    }
}

TEST_F(UIStateTiming, TheLightTurnsForTheShopAndBackForTheMenu) {
    ui->UIState(UISTATE::SHOP, 0);
    Frames(1);
    // Angles read back between 0 and 360, so a turn of -103.894 shows as 256.106.
    EXPECT_NEAR(game->gameLight->transform().eulerAngles().y, 360.0f - 103.894f, 1e-3f);
    ui->UIState(UISTATE::MENU, 0);
    Frames(1);
    EXPECT_NEAR(game->gameLight->transform().eulerAngles().y, 330.0f, 1e-3f);
}
