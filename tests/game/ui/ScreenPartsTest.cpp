/*
 * Checks single screens by their widgets and by the game state behind them. The loading screen is
 * built alone from its template, while the settings, menu and job pages are tested after a boot to
 * the menu. Where a change is animated, the test first lets enough frames pass for it to end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/prefabs/screens/LoadingTemplate.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UIJobSelect.h"
#include "ui/UILoading.h"
#include "ui/UIMenu.h"
#include "ui/UISettings.h"

using Enums::UISTATE;

// The loading screen on its own, outside start-up.
TEST_F(GameFixture, TheLoadingTextCyclesEveryThreeSecondsAndTheBarRunsAStepAhead) {
    engine::Object& screen = world->Instantiate(LoadingTemplate::Build);
    UILoading& loading = *screen.GetComponent<UILoading>();
    Frames(1);
    EXPECT_EQ(loading.loading->text(), "LOADING");
    // Four texts of 45 frames each make a round of 180 frames, three seconds. After 1 + 135 frames
    // the fourth text is up, at 180 it still is, and at 182 the first is back. Changing the step
    // length means changing all these counts.
    Frames(45 * 3);
    EXPECT_EQ(loading.loading->text(), "LOADING...");
    Frames(44);
    EXPECT_EQ(loading.loading->text(), "LOADING...");
    Frames(2);
    EXPECT_EQ(loading.loading->text(), "LOADING");

    loading.AddLoadingBar(0.1f);
    loading.AddLoadingBar(0.1f);
    EXPECT_FLOAT_EQ(loading.currValue, 0.2f);
    Frames(30);
    // The two steps add up to 0.2, but the bar heads one further step of 0.1 beyond that, so it
    // settles at 0.3.
    EXPECT_NEAR(loading.loadingBar->value(), 0.3f, 1e-4f);
}

namespace {

class ScreenParts : public ScreensFixture {
  protected:
    void SetUp() override { BootToMenu(); }
};

}  // namespace

TEST_F(ScreenParts, ASettingsSwitchAppliesSavesAndSlides) {
    ui->UIState(UISTATE::SETTINGS, 0);
    Frames(1);
    UISettings& screen = *ui->uiSettings;
    // The tap flips the switch, so the expectations below hold only if sound starts on.
    ASSERT_TRUE(game->Sound());
    Tap(screen.toggleData[0].toggle->object());
    EXPECT_FALSE(game->Sound());
    // 21 frames let the slide finish: the knob then rests on the off side and the "on" background
    // has faded out.
    Seconds(0.35);
    EXPECT_NEAR(screen.toggleData[0].handle->transform().localPosition().x, -UISettings::kKnobX, 1e-3f);
    EXPECT_NEAR(screen.toggleData[0].bgOn->alpha(), 0.0f, 1e-4f);

    size_t mark = SoundMark();
    Tap(screen.toggleData[0].toggle->object());
    EXPECT_TRUE(game->Sound());
    EXPECT_TRUE(SoundsSince(mark).empty()) << "the click comes before the sound is back on";

    // The switches are found by position, so the order of toggleData is part of this test: 0
    // sound, 1 music, 2 vibration.
    Tap(screen.toggleData[1].toggle->object());
    EXPECT_FALSE(game->BGM());
    Tap(screen.toggleData[2].toggle->object());
    EXPECT_FALSE(game->Vibrate());
}

TEST_F(ScreenParts, TheMenuShowsTheMoneyAndItsButtonsLeadOn) {
    EXPECT_EQ(ui->uiMenu->coin->text(), "100");
    Tap(ui->uiMenu->stageSelect->object());
    Frames(1);
    EXPECT_EQ(ui->currState, UISTATE::STAGESELECT);
    EXPECT_TRUE(Shown(ui->mainMenu)) << "the stage list opens over the menu";
    PressBack();
    Seconds(0.4);
    EXPECT_EQ(ui->currState, UISTATE::MENU);

    Tap(ui->uiMenu->setting->object());
    EXPECT_EQ(ui->uiMenu->anim->currentState(), "Close");
    // Unlike the stage list, which is up after one frame, settings waits for the menu to close, so
    // the state is read 33 frames later.
    Seconds(0.55);
    EXPECT_EQ(ui->currState, UISTATE::SETTINGS);
}

TEST_F(ScreenParts, TheJobPagesGoRound) {
    UIJobSelect& jobs = *ui->uiJobSelect;
    // Three steps forward visit 1, 2 and then 0 again; one step back from 0 must wrap to 2 rather
    // than reach -1.
    for (int i = 0; i < 3; ++i)
        jobs.NextPage();
    EXPECT_EQ(jobs.jobID, 0);
    EXPECT_TRUE(jobs.page[0]->activeSelf());
    jobs.PrevPage();
    EXPECT_EQ(jobs.jobID, 2);
    EXPECT_TRUE(jobs.page[2]->activeSelf());
    EXPECT_FALSE(jobs.page[0]->activeSelf());
}
