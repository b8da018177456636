/*
 * Checks the result screen's list of missed patients, from stored mistakes to a list that a finger
 * can move. Miss records mistakes against a hand-made stage, Fill takes that stage and sets up the
 * button, and Open brings up the list. The order matters: the mistakes must be in place before
 * Fill, and the sizes are measured once the list is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/SimulatedTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelController.h"
#include "gameplay/StageMistakes.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UIMissedList.h"
#include "ui/UIResult.h"

using Enums::STATUS;

namespace {

class MissedList : public ScreensFixture {
  protected:
    void SetUp() override {
        BootToMenu();
        list = ui->uiResult->missedList.get();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // list without checking it.
        ASSERT_NE(list, nullptr);
        stage = &world->CreateObject("Stage").AddComponent<LevelController>();
    }
    void Miss(int count) {
        for (int i = 0; i < count; ++i)
            StageMistakes::Of(*stage).Add(Mistake{.name = "Patient" + std::to_string(i),
                                                  .sentHome = true,
                                                  .missed = {STATUS::STAT_NOT_SICK_COUGH},
                                                  .celcius = 36.6f});
    }
    float ContentTop() const { return list->content->screenRect().max().y; }

    UIMissedList* list = nullptr;
    LevelController* stage = nullptr;
};

}  // namespace

TEST_F(MissedList, NoMistakeNoButton) {
    list->Fill(stage);
    EXPECT_FALSE(list->open->object().activeSelf());
}

// Thirty mistakes do not fit the panel: the list grows past the view and a finger scrolls it.
TEST_F(MissedList, ALongListScrollsUnderTheFinger) {
    Miss(30);
    ui->uiResult->object().SetActive(true);
    list->Fill(stage);
    ASSERT_TRUE(list->open->object().activeSelf());
    EXPECT_EQ(list->open->object().GetComponentInChildren<engine::Text>()->text(), "MISSED 30");
    list->Open();
    Frames(2);
    const float view = list->scroll->viewport()->screenRect().size().y;
    // With more than one and a half views of content there is over half a view to scroll, more
    // than the 0.4 of a view that each drag covers.
    EXPECT_GT(list->content->screenRect().size().y, view * 1.5f);
    const float before = ContentTop();
    const glm::vec2 centre = list->scroll->viewport()->screenRect().center();
    // The list opens at its first line, so one of the two ways is held by the edge.
    bool moved = false;
    for (float way : {-1.0f, 1.0f}) {
        engine::SimulatedTouch finger(*world);
        finger.Press(centre);
        // Starting at the centre, 0.4 of the view's height takes the finger to a tenth of the view
        // from its edge, so it stays inside the viewport.
        finger.DragTo(centre + glm::vec2(0.0f, way * view * 0.4f), 10);
        finger.Release();
        Frames(30);
        // The start is measured once, before both drags; the running "or" keeps a move made by the
        // first even if the second brings the list back.
        moved = moved || ContentTop() != before;
    }
    EXPECT_TRUE(moved) << "the list moves under the finger";
}
