// A tall phone with a notch and a gesture bar: with the safe-area strips set, no button of any screen
// lies under them, so every control stays where a thumb can reach it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ScreenInsets.h"
#include "tests/game/ui/ScreensFixture.h"

using Enums::UISTATE;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
// Canvas units; on a 1080-wide phone a unit is a pixel.
constexpr float kNotch = 110;
constexpr float kGestureBar = 70;

class SafeArea : public ScreensFixture {
  protected:
    void SetUp() override {
        world->Get<engine::Input>().SetScreenSize(kWidth, kHeight);
        world->Get<engine::ScreenInsets>().SetSafeArea(kNotch, kGestureBar);
        BootToMenu();
    }

    // Every button on screen that reaches into a strip, by name.
    std::string ButtonsUnderTheStrips() {
        std::string found;
        for (engine::Button* button : world->FindAll<engine::Button>()) {
            if (!button->isActiveAndEnabled()) continue;
            const auto* rect = button->object().GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const engine::Rect r = rect->screenRect();
            // Parked off screen until it slides in: not a control the player can touch yet.
            if (r.max().y <= 0 || r.min().y >= kHeight || r.width <= 0) continue;
            if (r.min().y < kGestureBar - 0.5f || r.max().y > kHeight - kNotch + 0.5f)
                found += " " + button->object().name() + " [" + std::to_string(int(r.min().y)) + ", " +
                         std::to_string(int(r.max().y)) + "]";
        }
        return found;
    }
};

}  // namespace

TEST_F(SafeArea, NoButtonOfAnyScreenSitsUnderTheNotchOrTheGestureBar) {
    for (UISTATE state : {UISTATE::MENU, UISTATE::SETTINGS, UISTATE::STAGESELECT, UISTATE::JOBSELECT,
                          UISTATE::SHOP, UISTATE::MENU}) {
        ui->UIState(state, 0);
        Seconds(1.5);  // entry animations end where the screen rests
        EXPECT_EQ(ButtonsUnderTheStrips(), "") << "on " << Enums::Name(state);
    }
}

TEST_F(SafeArea, NoButtonOfAStageSitsUnderThem) {
    engine::Object* play = world->FindObject("Canvas/Menu/Content/Buttons/Play");
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::Button>()->Press();
    Seconds(6);
    // A first run announces the first virus over the stage.
    if (ui->currState == UISTATE::VIRUS) {
        EXPECT_EQ(ButtonsUnderTheStrips(), "") << "on the virus notice";
        world->FindObject("Canvas/Virus/Panel/Confirm")->GetComponent<engine::Button>()->Press();
        Seconds(1);
    }
    ASSERT_EQ(ui->currState, UISTATE::INGAME);
    EXPECT_EQ(ButtonsUnderTheStrips(), "") << "in the stage";
    ui->UIState(UISTATE::RESULT, 0);
    Seconds(3);
    EXPECT_EQ(ButtonsUnderTheStrips(), "") << "on the result screen";
}
