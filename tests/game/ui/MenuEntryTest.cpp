#include <gtest/gtest.h>

#include <string>

#include "engine/input/SimulatedTouch.h"
#include "engine/ui/Button.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UIMenu.h"

namespace {

struct TapCase {
    int framesIntoTheEntry;
    std::string aimedAt;  // the button under the finger as the press lands
    float height;         // where on it, 0 its lower edge to 1 its upper
    int holdFrames;
    std::string expected;  // the button that answers, or "" for none
};

// A tap on the menu while it slides in, on one of its buttons as it is drawn at that moment.
class MenuEntry : public ScreensFixture, public ::testing::WithParamInterface<TapCase> {
  protected:
    engine::Button& Named(const std::string& name) {
        UIMenu& menu = *ui->uiMenu;
        return name == "Play" ? *menu.play : *menu.stageSelect;
    }
    std::string answered;
};

}  // namespace

TEST_P(MenuEntry, ATapReachesTheButtonDrawnUnderTheFingerOrNothing) {
    const TapCase& c = GetParam();
    BootToMenu();
    for (const char* name : {"Play", "StageSelect"})
        Named(name).onClick.AddListener([this, name] { answered += name; });
    Frames(c.framesIntoTheEntry);
    const engine::Rect drawn = Named(c.aimedAt).GetComponent<engine::RectTransform>()->screenRect();
    engine::SimulatedTouch touch(*world);
    touch.Press({drawn.center().x, drawn.y + drawn.height * c.height});
    touch.Hold(c.holdFrames);
    touch.Release();
    EXPECT_EQ(answered, c.expected);
}

// The entry lasts a quarter of a second (15 frames): everything slides up into place. A finger held
// still near the top of PLAY as it passes is carried down most of the button, and is no tap on it (it
// was aimed at where STAGES comes to rest); a quick tap reaches whatever was drawn under it.
INSTANTIATE_TEST_SUITE_P(Moments, MenuEntry,
                         ::testing::Values(TapCase{0, "Play", 0.95f, 6, ""}, TapCase{2, "Play", 0.95f, 7, ""},
                                           TapCase{0, "StageSelect", 0.5f, 0, "StageSelect"},
                                           TapCase{6, "Play", 0.5f, 0, "Play"}));
