/*
 * Checks the stage list: how the buttons are spread over the panels, which stages can be played,
 * how star marks show, and how taps and swipes lead into a stage. Each test starts from the booted
 * menu, and Open enters the list through the UI manager. Progress is the game's latest level,
 * which has to be set before Open for the list to show it. The press and swipe tests go through
 * simulated touches, while the others look at the button components directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/SimulatedTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelOrganizer.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/ScrollSnappingStage.h"
#include "ui/StageButton.h"
#include "ui/UIStageSelect.h"

using Enums::UISTATE;

namespace {

class StageSelect : public ScreensFixture {
  protected:
    void SetUp() override { BootToMenu(); }
    void Open() {
        ui->UIState(UISTATE::STAGESELECT, 0);
        // A state asked for without delay still applies on a later frame, so the list can be
        // checked only after some frames have run.
        Frames(2);
    }
    // The pressable part and the lock are separate objects. The tests check both, since one could
    // change without the other.
    bool Playable(int index) const { return ui->stageBtn[size_t(index)]->unlocked->interactable(); }
    bool Locked(int index) const { return ui->stageBtn[size_t(index)]->locked->activeSelf(); }
};

}  // namespace

TEST_F(StageSelect, ThirtyButtonsFillThePanelsNineAtATime) {
    const auto& panels = ui->uiStageSelect->stageData;
    ASSERT_EQ(panels.size(), 4u);
    const size_t expected[] = {9, 9, 9, 3};
    int level = 1;
    for (size_t p = 0; p < panels.size(); ++p) {
        const engine::Object& panel = *panels[p].panelStage;
        ASSERT_EQ(panel.childCount(), expected[p]) << "panel " << p;
        // The level number runs on from panel to panel: the second panel starts at 10 and the last
        // one holds 28 to 30. stageBtn is indexed by level - 1 and must point at the very same
        // component as the panel's child.
        for (const engine::Object* child : panel.children()) {
            auto* button = child->GetComponent<StageButton>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->level, level);
            EXPECT_EQ(button->levelText->text(), std::to_string(level));
            EXPECT_EQ(ui->stageBtn[size_t(level - 1)].get(), button);
            ++level;
        }
    }
    EXPECT_EQ(ui->levelStage, 30);
    EXPECT_EQ(ui->temp, 3);
}

TEST_F(StageSelect, WithTheFirstLevelReachedOnlyTheFirstStageIsPlayable) {
    ASSERT_EQ(game->LatestLevel(), 1);
    Open();
    EXPECT_TRUE(Playable(0));
    EXPECT_FALSE(Locked(0));
    for (int i = 1; i < 30; ++i) {
        EXPECT_FALSE(Playable(i)) << "stage " << i + 1;
        EXPECT_TRUE(Locked(i)) << "stage " << i + 1;
    }
}

TEST_F(StageSelect, ReachedStagesOpenAndStayOpen) {
    game->LatestLevel(4);
    Open();
    for (int i = 0; i < 30; ++i) {
        // Index i is stage i + 1, so a latest level of 4 opens indices 0 to 3.
        EXPECT_EQ(Playable(i), i < 4) << "stage " << i + 1;
        EXPECT_EQ(Locked(i), i >= 4) << "stage " << i + 1;
    }
    // A stage once unlocked in the list stays playable; its lock is never put back.
    game->LatestLevel(2);
    // Going to the menu first makes the next Open a new entry into the list, now with the lower
    // level in force.
    ui->UIState(UISTATE::MENU, 0);
    Frames(1);
    Open();
    EXPECT_TRUE(Playable(3));
    EXPECT_FALSE(Locked(3));
    EXPECT_TRUE(ui->levelOrganizer->levelList[3].isUnlock);
}

TEST_F(StageSelect, StarMarksOnlyEverGrow) {
    Open();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ui->stageBtn[0]->star[size_t(i)]->activeSelf()) << "nothing saved, nothing shown";
    // SetStar takes a count: 2 lights indices 0 and 1 and leaves index 2 dark.
    ui->stageBtn[1]->SetStar(2);
    EXPECT_TRUE(ui->stageBtn[1]->star[0]->activeSelf());
    EXPECT_TRUE(ui->stageBtn[1]->star[1]->activeSelf());
    EXPECT_FALSE(ui->stageBtn[1]->star[2]->activeSelf());
    ui->stageBtn[1]->SetStar(1);  // a mark is never taken away
    EXPECT_TRUE(ui->stageBtn[1]->star[1]->activeSelf());
}

TEST_F(StageSelect, ALockedStageIgnoresAPressAndAnOpenOneStartsBehindTheCurtain) {
    Open();
    Frames(1);  // the grid lays its buttons out at the end of a frame
    Tap(ui->stageBtn[5]->object());
    Seconds(0.2);
    EXPECT_FALSE(Shown(ui->transition));

    // The mark is taken after the locked press, so the list compared below holds only what the
    // open stage's button sounded.
    size_t mark = SoundMark();
    Tap(ui->stageBtn[0]->object());
    EXPECT_TRUE(Shown(ui->transition));
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"Accept"});
    EXPECT_EQ(ui->uiStageSelect->anim->currentState(), "Close");
}

TEST_F(StageSelect, AFingerPagesThePanelsOneAtATimeAndTheFirstStageStarts) {
    // A pending virus notice would open over the stage and the state at the end would not be
    // INGAME.
    game->NewVirus(false);
    Open();
    Seconds(0.5);
    auto* pager = ui->stageSelect->Find("Content/Pager")->GetComponent<ScrollSnappingStage>();
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->pageCount, 4);
    EXPECT_EQ(pager->currentPage, 0);
    const engine::Rect window = pager->scrollRectInRect->screenRect();
    const glm::vec2 middle = window.center();
    const float third = window.width / 3.0f;

    // A short swipe to the left turns one page; a long one does not skip the page it reaches.
    engine::SimulatedTouch(*world).Swipe(middle, middle - glm::vec2(third, 0.0f), 10);
    // Pages stand one and a half windows apart, so a third of a window is about 0.22 of a page and
    // the two thirds below about 0.44. Both end short of the middle, so the turn has to come from
    // the drag's direction.
    Seconds(1);
    EXPECT_EQ(pager->currentPage, 1);
    EXPECT_FLOAT_EQ(pager->container->anchoredPosition().x, pager->pagePos[1].x);
    engine::SimulatedTouch(*world).Swipe(middle + glm::vec2(third, 0.0f), middle - glm::vec2(third, 0.0f),
                                         10);
    Seconds(1);
    EXPECT_EQ(pager->currentPage, 2);
    // Back to the first page, which keeps its place when the list is opened again.
    for (int i = 0; i < 2; ++i) {
        engine::SimulatedTouch(*world).Swipe(middle, middle + glm::vec2(third, 0.0f), 10);
        Seconds(1);
    }
    // One more swipe at the first page has nowhere to go and must leave page 0 in place. The tap
    // below needs that page in the window to hit its button.
    engine::SimulatedTouch(*world).Swipe(middle, middle + glm::vec2(third, 0.0f), 10);
    Seconds(1);
    EXPECT_EQ(pager->currentPage, 0);

    Tap(ui->stageBtn[0]->object());
    Seconds(4);
    EXPECT_EQ(ui->currState, UISTATE::INGAME);
    EXPECT_EQ(game->Level(), 1);
}
