#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/game/ui/StandInStage.h"
#include "ui/UIGameplay.h"

using Enums::STATUS;
using Enums::TUTORIAL;
using Enums::UISTATE;

namespace {

class GameplayDisplay : public ScreensFixture {
  protected:
    void SetUp() override {
        BootToMenu();
        game->NewVirus(false);
        screen = ui->uiGameplay.get();
        ASSERT_NE(screen, nullptr);
    }
    void Stage(int level, int patients, std::vector<STATUS> rules) {
        world->Get<engine::Resources>().RegisterTemplate(
            "Prefabs/Stages/LevelController 1-" + std::to_string(level), StandInStage(patients, rules));
        auto handle = game->StartRoutine(game->_LoadStage(level));
        for (int i = 0; i < 600 && world->routines().IsRunning(handle); ++i)
            Frames(1);
        ASSERT_NE(game->levelController(), nullptr);
        ui->UIState(UISTATE::INGAME, 0);
        Frames(1);
    }
    // Counts the visible slots, so a test can tell that no extra one is showing.
    int ShownRules() const {
        int shown = 0;
        for (const auto& slot : screen->accepted)
            shown += slot->object().activeSelf() ? 1 : 0;
        return shown;
    }
    UIGameplay* screen = nullptr;
};

}  // namespace

TEST_F(GameplayDisplay, DaysAreThreeLevelsLong) {
    struct Case {
        int level;
        const char* day;
    };
    // The day is (level - 1) / 3 + 1 in whole numbers: level 3 gives 0 + 1 = 1, level 4 gives 1 +
    // 1 = 2 and level 30 gives 9 + 1 = 10. The cases sit on both sides of the first change and at
    // the last stage.
    for (const Case& c : {Case{1, "DAY 1"}, Case{3, "DAY 1"}, Case{4, "DAY 2"}, Case{30, "DAY 10"}}) {
        Stage(c.level, 2, {STATUS::STAT_WEARING_MASK});
        EXPECT_EQ(screen->dayText->text(), c.day) << c.level;
        EXPECT_EQ(screen->levelText->text(), "Lvl " + std::to_string(c.level));
    }
}

TEST_F(GameplayDisplay, EnteringAStageResetsTheDisplay) {
    Stage(1, 4, {STATUS::STAT_WEARING_MASK, STATUS::STAT_NOT_FAKE_ID});
    EXPECT_EQ(ShownRules(), 2);
    EXPECT_TRUE(screen->accepted[0]->object().activeSelf());
    EXPECT_TRUE(screen->accepted[1]->object().activeSelf());
    // A rule's icon is found by the name of its status, so the sprite names have to match the enum
    // names.
    EXPECT_EQ(screen->accepted[0]->sprite()->name, "STAT_WEARING_MASK");
    EXPECT_FALSE(screen->clipboard->interactable()) << "a stage starts with the rule list up";
    EXPECT_TRUE(screen->card->interactable());
    EXPECT_FLOAT_EQ(screen->fillStar->fillAmount(), 0.0f);
    // Stars and flash are hidden by a scale of zero, not by switching their objects off.
    for (const auto& star : screen->stars)
        EXPECT_EQ(star->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(screen->vfx->transform().localScale(), glm::vec3(0.0f));
}

// A NONE rule is packed away at the back of the icons; its slot stays hidden instead of showing an
// empty frame.
TEST_F(GameplayDisplay, ANoneRuleShowsNoEmptySlot) {
    Stage(1, 2, {STATUS::STAT_WEARING_MASK, STATUS::NONE});
    EXPECT_EQ(ShownRules(), 1);
    EXPECT_TRUE(screen->accepted[0]->object().activeSelf());
}

TEST_F(GameplayDisplay, ARefreshFillsTheBarAndSoundsTheStarReachedEveryTime) {
    Stage(1, 10, {STATUS::STAT_WEARING_MASK});
    // Four right out of the stage's ten patients fill the bar to 0.4, enough for the first star
    // but not for the second.
    game->CorrectPerson(4);
    size_t mark = SoundMark();
    screen->UpdateUIGameplay();
    Seconds(0.5);
    EXPECT_NEAR(screen->fillStar->fillAmount(), 0.4f, 1e-4f);
    EXPECT_NEAR(screen->stars[0]->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(screen->stars[1]->transform().localScale(), glm::vec3(0.0f));
    // Nothing has changed since the last refresh, yet the star sounds again: the sound belongs to
    // the refresh, not to reaching the star.
    screen->UpdateUIGameplay();
    Seconds(0.5);
    EXPECT_EQ(SoundsSince(mark), (std::vector<std::string>{"Star_001", "Star_001"}));

    // CorrectPerson sets the count and does not add to it, so the bar falls back from 0.4 to 1 /
    // 10.
    game->CorrectPerson(1);  // below a quarter: no star, no sound
    mark = SoundMark();
    screen->UpdateUIGameplay();
    Seconds(0.5);
    EXPECT_TRUE(SoundsSince(mark).empty());
    EXPECT_NEAR(screen->fillStar->fillAmount(), 0.1f, 1e-4f);
}

TEST_F(GameplayDisplay, TheFlashFollowsTheSwipeNotTheVerdict) {
    Stage(1, 2, {STATUS::STAT_WEARING_MASK});
    screen->UpdateVFXCorrect(false);
    // false takes the first flash sprite and true the second; no patient is judged in between.
    EXPECT_EQ(screen->vfx->sprite()->name, screen->tempVFX[0].name);
    EXPECT_EQ(screen->animVignate->currentState(), "Vignate");
    screen->UpdateVFXCorrect(true);
    EXPECT_EQ(screen->vfx->sprite()->name, screen->tempVFX[1].name);
}

TEST_F(GameplayDisplay, TheBoardButtonsWaitForTheBoardAndSwapEachOther) {
    Stage(1, 2, {STATUS::STAT_WEARING_MASK});
    // Set by hand to stand for a board that is still moving.
    game->isDoneAnimate = false;
    size_t mark = SoundMark();
    screen->Card();
    EXPECT_TRUE(SoundsSince(mark).empty()) << "a press while the board moves changes nothing";
    EXPECT_TRUE(screen->card->interactable());

    game->isDoneAnimate = true;
    screen->Card();
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"Accept"});
    // Just one of the two buttons can be pressed at a time, the one that leads to the side not
    // showing.
    EXPECT_TRUE(screen->clipboard->interactable());
    EXPECT_FALSE(screen->card->interactable());
    // The board needs about a second to move. Without the wait the next press would be ignored
    // like the first one.
    Seconds(1.1);
    ASSERT_TRUE(game->isDoneAnimate);
    screen->Clipboard();
    EXPECT_TRUE(game->IsBoard());
    EXPECT_FALSE(screen->clipboard->interactable());
    EXPECT_TRUE(screen->card->interactable());
}

TEST_F(GameplayDisplay, ABribeHidesTheBoardButtons) {
    Stage(1, 2, {STATUS::STAT_WEARING_MASK});
    ui->BribePhase(true);
    EXPECT_TRUE(Shown(ui->bribe));
    EXPECT_FALSE(Shown(screen->buttonBackground));
    EXPECT_FALSE(screen->clipboard->object().activeSelf());
    EXPECT_FALSE(screen->card->object().activeSelf());
    ui->BribePhase(false);
    EXPECT_FALSE(Shown(ui->bribe));
    EXPECT_TRUE(Shown(screen->buttonBackground));
    EXPECT_TRUE(screen->card->object().activeSelf());
}

TEST_F(GameplayDisplay, AHintComesToTheFrontWithWhatItPointsAt) {
    Stage(1, 2, {STATUS::STAT_WEARING_MASK});
    // The front is the end of the child list. Dimmer, hint and target have to stand there in this
    // order, so that the dimmer covers the rest of the display but not the other two. The lambda
    // reads the list anew on each call, since each hint reorders it.
    auto lastThree = [this] {
        const auto& children = ui->gameplay->children();
        size_t n = children.size();
        return std::vector<engine::Object*>{children[n - 3], children[n - 2], children[n - 1]};
    };
    ui->Tutorial(TUTORIAL::VIEW_CARD, true);
    EXPECT_EQ(lastThree(),
              (std::vector<engine::Object*>{screen->dimmerTutorial.get(), screen->viewCardTutorial.get(),
                                            &screen->card->object()}));
    EXPECT_TRUE(screen->dimmer->raycastTarget());
    EXPECT_TRUE(Shown(screen->viewCardTutorial));

    ui->Tutorial(TUTORIAL::VIEW_RULE, true);
    EXPECT_EQ(lastThree(),
              (std::vector<engine::Object*>{screen->dimmerTutorial.get(), screen->viewRuleTutorial.get(),
                                            &screen->clipboard->object()}));
    EXPECT_FALSE(Shown(screen->viewCardTutorial));

    ui->Tutorial(TUTORIAL::CHECK_TEMP, true);
    const auto& children = ui->gameplay->children();
    EXPECT_EQ(children.back(), screen->checkTempTutorial.get());
    // The dimmer stays but lets touches through here, unlike for the two button hints.
    EXPECT_FALSE(screen->dimmer->raycastTarget()) << "the tap has to reach the patient";

    ui->Tutorial(TUTORIAL::SWIPE_RIGHT, true);
    EXPECT_TRUE(Shown(screen->swipeRightTutorial));
    EXPECT_FALSE(Shown(screen->dimmerTutorial));
    EXPECT_FALSE(Shown(screen->checkTempTutorial));

    // Hiding clears whatever hint is up: VIEW_CARD is named while SWIPE_RIGHT is showing, and all
    // of them go.
    ui->Tutorial(TUTORIAL::VIEW_CARD, false);
    for (const auto* hint :
         {&screen->swipeLeftTutorial, &screen->swipeRightTutorial, &screen->checkTempTutorial,
          &screen->viewRuleTutorial, &screen->viewCardTutorial, &screen->dimmerTutorial})
        EXPECT_FALSE(Shown(*hint));
    EXPECT_EQ(ui->shownTutorial(), std::nullopt);
}

TEST_F(GameplayDisplay, ANewVirusOpensItsNoticeOverTheStage) {
    // Undoes what SetUp cleared. It has to be set before Stage, since entering INGAME is what
    // opens the notice.
    game->NewVirus(true);
    Stage(1, 2, {STATUS::STAT_WEARING_MASK});
    Frames(1);
    EXPECT_EQ(ui->currState, UISTATE::VIRUS);
    EXPECT_TRUE(Shown(ui->gameplay));
    EXPECT_TRUE(Shown(ui->virus));
}
