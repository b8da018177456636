/*
 * Checks the curtain that hides a change of screen: when it starts to cover, that the state
 * changes behind it, and that it lifts again. StartTransition either enters or leaves a stage by
 * its flags or goes to a named state, and the tests then step time and read the curtain's alpha
 * next to the current state.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UITransition.h"

using Enums::UISTATE;

namespace {

class Transition : public ScreensFixture {
  protected:
    void SetUp() override {
        BootToMenu();
        // With a virus notice pending, entering a stage would go on to the VIRUS state and the
        // checks for INGAME would fail.
        game->NewVirus(false);
    }
    float Curtain() const { return ui->uiTransition->background->alpha(); }
};

}  // namespace

TEST_F(Transition, PlayCoversTheScreenBeforeTheStageAndRaisesTheRulesAfter) {
    ui->StartTransition(true, false, 2.2f);
    EXPECT_TRUE(Shown(ui->transition)) << "the curtain catches touches from the start";
    // The delay is 2.2 seconds, so at 2.1 the curtain is up but still clear.
    Seconds(2.1);
    EXPECT_FLOAT_EQ(Curtain(), 0.0f);
    EXPECT_EQ(ui->currState, UISTATE::MENU);

    // The state changes only behind the opaque curtain.
    bool covered = true;
    // Stepping single frames catches the very frame in which the state flips, and the alpha is
    // read there. The starting value of `covered` cannot hide a miss, because the assertion below
    // fails if the state never comes.
    for (int i = 0; i < 240 && ui->currState != UISTATE::INGAME; ++i) {
        Frames(1);
        if (ui->currState == UISTATE::INGAME) covered = Curtain() > 0.99f;
    }
    ASSERT_EQ(ui->currState, UISTATE::INGAME);
    EXPECT_TRUE(covered);
    EXPECT_NE(game->levelController(), nullptr);
    EXPECT_FALSE(game->IsBoard());

    Seconds(0.75);
    EXPECT_FALSE(Shown(ui->transition));
    EXPECT_FLOAT_EQ(Curtain(), 0.0f);
    EXPECT_TRUE(game->IsBoard()) << "the rule list is the first thing seen";
}

TEST_F(Transition, TheCurtainLiftsWhileTheGameClockStandsStill) {
    ui->StartTransition(UISTATE::SHOP, 0);
    Seconds(0.5);
    // The clock stops half a second in, so what is left of the transition has to run on real time.
    world->time().timeScale = 0.0;
    Seconds(0.8);
    EXPECT_FALSE(Shown(ui->transition));
    EXPECT_FLOAT_EQ(Curtain(), 0.0f);
    EXPECT_EQ(ui->currState, UISTATE::SHOP);
    world->time().timeScale = 1.0;
}

TEST_F(Transition, HomeFromAStageBringsTheMenuViewBack) {
    ui->StartTransition(true, false, 0);
    Seconds(3);
    ASSERT_EQ(ui->currState, UISTATE::INGAME);
    ui->StartTransition(false, false, 0);
    Seconds(1.5);
    EXPECT_EQ(ui->currState, UISTATE::MENU);
    EXPECT_EQ(game->levelController(), nullptr);
    EXPECT_TRUE(game->mainmenuCamera->activeSelf());
    EXPECT_EQ(ui->ActiveScreens(), std::vector<std::string>{"mainMenu"});
}
