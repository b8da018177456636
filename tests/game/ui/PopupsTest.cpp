/*
 * Drives the catch, bribe and quit popups over a booted game, partly with real taps and partly by
 * calling the popups directly. StageWithRunner starts a small stage and must come before
 * RunnerRuns, which moves its queue on until the catch panel appears. Results are read from the
 * game's counters, the queue position, the animation state and the sounds recorded since a mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/StageEarnings.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gameplay/Character.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/game/ui/StandInStage.h"
#include "ui/UIBribe.h"
#include "ui/UICatch.h"
#include "ui/UIGameplay.h"
#include "ui/UILeave.h"

using Enums::STATUS;
using Enums::UISTATE;

namespace {

class Popups : public ScreensFixture {
  protected:
    void SetUp() override {
        BootToMenu();
        game->NewVirus(false);
    }
    // A stage whose third patient runs as soon as the first one has been judged.
    void StageWithRunner() {
        world->Get<engine::Resources>().RegisterTemplate("Prefabs/Stages/LevelController 1-1",
                                                         StandInStage(4, {STATUS::STAT_WEARING_MASK}, 2));
        auto handle = game->StartRoutine(game->_StartGame());
        // Waits for the routine for at most 600 frames, ten seconds of play, so a start that hangs
        // fails at the check below instead of blocking the run.
        for (int i = 0; i < 600 && world->routines().IsRunning(handle); ++i)
            Frames(1);
        ASSERT_NE(game->levelController(), nullptr);
        ui->UIState(UISTATE::INGAME, 0);
        Frames(1);
    }
    void RunnerRuns() {
        game->levelController()->ChangingCurrentCharacter();
        for (int i = 0; i < 300 && !Shown(ui->catchObj); ++i)
            Frames(1);
        ASSERT_TRUE(Shown(ui->catchObj));
    }
};

}  // namespace

TEST_F(Popups, TheEleventhTapCatchesTheRunner) {
    StageWithRunner();
    RunnerRuns();
    UICatch& panel = *ui->uiCatch;
    EXPECT_FALSE(Shown(ui->gameplay));
    EXPECT_TRUE(panel.tutorial->activeSelf()) << "the first catch shows the tap hint";
    // The flag is already cleared while the hint is still on screen: showing it once uses it up.
    EXPECT_FALSE(game->IsTapTutorial());
    EXPECT_FLOAT_EQ(panel.catchSlider->value(), 0.0f);

    int correct = game->CorrectPerson();
    size_t mark = SoundMark();
    // Ten taps take the slider from 0 to 1 and the runner is still loose; it takes one more tap on
    // the full bar to end the escape and add one to the correct count.
    for (int tap = 1; tap <= 10; ++tap) {
        Tap(panel.tap->object());
        EXPECT_TRUE(game->IsEscape()) << "tap " << tap;
    }
    EXPECT_FLOAT_EQ(panel.catchSlider->value(), 1.0f);
    EXPECT_EQ(game->CorrectPerson(), correct);
    Tap(panel.tap->object());
    EXPECT_FALSE(game->IsEscape());
    EXPECT_EQ(game->CorrectPerson(), correct + 1);
    EXPECT_FALSE(Shown(ui->catchObj));
    EXPECT_TRUE(Shown(ui->gameplay));
    // This is the same block on input that MenuOpen in the fixture waits to see gone.
    EXPECT_TRUE(ui->raycastActive()) << "input stays out while the runner is cuffed";
    std::vector<std::string> sounds = SoundsSince(mark);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Accept"), 11) << "every tap answers";
}

TEST_F(Popups, ALaterCatchStartsEmptyAndWithoutTheHint) {
    StageWithRunner();
    ui->CatchingPhase(true);
    // One tap leaves something in the bar, so the zero read after reopening shows that opening
    // resets it.
    ui->uiCatch->Tap();
    ui->CatchingPhase(false);
    EXPECT_FALSE(game->IsTapTutorial());
    ui->CatchingPhase(true);
    EXPECT_FLOAT_EQ(ui->uiCatch->catchSlider->value(), 0.0f);
    EXPECT_FALSE(ui->uiCatch->tutorial->activeSelf());
}

TEST_F(Popups, ClosingTheCatchWhileTheHintIsDueClearsItToo) {
    ASSERT_TRUE(game->IsTapTutorial());
    // No catch was opened here, so the flag can only have been cleared by the closing call.
    ui->CatchingPhase(false);
    EXPECT_FALSE(game->IsTapTutorial());
}

TEST_F(Popups, ARefusedBribeClosesWithItsAnimation) {
    StageWithRunner();
    ui->BribePhase(true);
    Frames(1);
    UIBribe& popup = *ui->bribe->GetComponent<UIBribe>();
    size_t mark = SoundMark();
    Tap(popup.decline->object());
    ASSERT_FALSE(SoundsSince(mark).empty());
    EXPECT_EQ(SoundsSince(mark).front(), "Accept");
    EXPECT_EQ(popup.anim->currentState(), "Close");
    EXPECT_TRUE(Shown(ui->bribe)) << "the animation plays first";
    Seconds(0.4);
    EXPECT_FALSE(Shown(ui->bribe)) << "the closing animation ends by hiding the popup";
    EXPECT_TRUE(ui->uiGameplay->card->object().activeSelf());
}

// One offer, one answer: a second reward event or a tap during the closing animation must not move
// the queue on again.
TEST_F(Popups, ABribeIsSettledOnce) {
    StageWithRunner();
    ui->BribePhase(true);
    Frames(1);
    UIBribe& popup = *ui->bribe->GetComponent<UIBribe>();
    int position = game->levelController()->counterCharacter();
    // No frame runs between these three answers. The first one pays a single reward and moves the
    // queue from position to position + 1; the other two must change neither.
    popup.AdsDone();
    popup.AdsDone();
    popup.Decline();
    EXPECT_EQ(game->Earnings().bribeMoney(), StageEarnings::kBribeReward);
    EXPECT_EQ(game->levelController()->counterCharacter(), position + 1);
    EXPECT_FALSE(Shown(ui->bribe));

    ui->BribePhase(true);  // the next offer can be answered again
    Frames(1);
    popup.Decline();
    EXPECT_EQ(game->levelController()->counterCharacter(), position + 2);
}

TEST_F(Popups, TheQuitPopupsCancelDeclinesAndConfirmQuits) {
    ui->UIState(UISTATE::LEAVE, 0);
    Frames(1);
    size_t mark = SoundMark();
    Tap(ui->uiLeaveConf->cancel->object());
    // Comparing the whole list also rules out a second sound, such as the usual click on top of
    // this one.
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"Decline"});
    EXPECT_EQ(ui->uiLeaveConf->anim->currentState(), "Close");
    // The popup is still up after 18 frames and gone after 6 more, which brackets the end of the
    // closing animation between 0.3 and 0.4 seconds.
    Seconds(0.3);
    EXPECT_TRUE(Shown(ui->leaveConfirm));
    Seconds(0.1);
    EXPECT_FALSE(Shown(ui->leaveConfirm));
    EXPECT_EQ(ui->currState, UISTATE::MENU);

    ui->UIState(UISTATE::LEAVE, 0);
    Frames(1);
    // Checked before confirming, so the request seen below comes from the confirm button and not
    // from the earlier cancel.
    EXPECT_FALSE(world->Get<engine::Application>().quitRequested());
    Tap(ui->uiLeaveConf->confirm->object());
    EXPECT_TRUE(world->Get<engine::Application>().quitRequested());
}
