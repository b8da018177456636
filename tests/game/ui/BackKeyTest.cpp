/*
 * Presses the back key in different UI states and checks where the UI ends up, which sounds play,
 * and that the key is ignored while the blocker or the curtain is up. Each test starts in the menu
 * that SetUp boots, and waits after the press, as a change may take time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/ScreensFixture.h"

using Enums::UISTATE;

namespace {

class BackKey : public ScreensFixture {
  protected:
    void SetUp() override { BootToMenu(); }
    void Enter(UISTATE state) {
        ui->UIState(state, 0);
        Frames(1);
        ASSERT_EQ(ui->currState, state);
    }
};

}  // namespace

TEST_F(BackKey, EachStateAnswersAsItsTableSays) {
    struct Case {
        UISTATE from;
        double settle;  // seconds the answer takes to apply
        UISTATE to;
        std::vector<std::string> sounds;
    };
    // VIRUS must keep its state in silence, and its wait is the longest so that a late change
    // would still show.
    for (const Case& c : {Case{UISTATE::MENU, 0.05, UISTATE::LEAVE, {"Accept"}},
                          Case{UISTATE::LEAVE, 0.4, UISTATE::MENU, {"Decline"}},
                          Case{UISTATE::SETTINGS, 0.55, UISTATE::MENU, {"Accept"}},
                          Case{UISTATE::STAGESELECT, 0.4, UISTATE::MENU, {"Accept"}},
                          Case{UISTATE::JOBSELECT, 0.05, UISTATE::MENU, {"Accept"}},
                          Case{UISTATE::VIRUS, 1.0, UISTATE::VIRUS, {}}}) {
        // Gives each case the same start, whatever state the last one ended in.
        Enter(UISTATE::MENU);
        Enter(c.from);
        // Taken after both Enter calls, so sounds from getting there are not counted.
        size_t mark = SoundMark();
        PressBack();
        Seconds(c.settle);
        EXPECT_EQ(ui->currState, c.to) << "back in " << Enums::Name(c.from);
        EXPECT_EQ(SoundsSince(mark), c.sounds) << "back in " << Enums::Name(c.from);
    }
}

TEST_F(BackKey, IsIgnoredWhileTheBlockerIsUp) {
    ui->RaycastTarget(true);
    PressBack();
    Seconds(0.2);
    EXPECT_EQ(ui->currState, UISTATE::MENU);
    EXPECT_FALSE(Shown(ui->leaveConfirm));
}

// A second press while a move behind the curtain runs would start a second transition over it.
TEST_F(BackKey, IsIgnoredWhileTheCurtainIsUp) {
    ui->StartTransition(UISTATE::SHOP, 0.5f);
    PressBack();
    Seconds(0.2);
    EXPECT_FALSE(Shown(ui->leaveConfirm));
    Seconds(2);
    EXPECT_EQ(ui->currState, UISTATE::SHOP);
    EXPECT_FALSE(Shown(ui->transition)) << "the curtain goes once the move is over";
}
