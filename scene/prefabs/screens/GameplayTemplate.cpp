/*
 * Builds the in-game display and hands its parts to the UIGameplay on the root. The helpers share
 * one builder, root and screen, and each fills its own fields of that screen. Their order matters
 * because later siblings draw over earlier ones: the touch surface comes first, then the flash,
 * the top bar, the board buttons, the hints, and last the notes and the pause panel. Parts that
 * are only looked at have their raycasts switched off, so touches pass through to the surface.
 */
#include "scene/prefabs/screens/GameplayTemplate.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"
#include "gameplay/SwipeDetect.h"
#include "scene/art/UiArt.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/StagePauseTemplate.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UIGameplay.h"

namespace {

// Six slots of 110 with gaps of 24 take 780 of the 1000 unit row. A seventh would still fit at
// 914, but an eighth would need 1048.
constexpr int kRuleSlots = 6;
constexpr float kRuleSlotSize = 110.0f;
// Sizes the bar and also places the stars along it, so both follow a change made here.
constexpr float kBarWidth = 640.0f;
// Where the stars sit along the bar: at the shares that earn them.
constexpr float kStarShares[] = {0.25f, 0.5f, 0.75f};

// Fills the top strip and the fields that go with it. The stars and rule slots are appended to
// lists on the screen, so this is meant to run once for each screen.
void BuildTopBar(UiBuilder& ui, engine::Object& root, UIGameplay& screen) {
    engine::Image& bar = ui.AddImage("TopBar", &root, UiBuilder::kTop, {0.0f, -230.0f}, {1080.0f, 460.0f},
                                     UiBuilder::kBackdrop.WithAlpha(0.8f));
    bar.SetRaycastTarget(false);
    engine::Object& top = bar.object();
    screen.dayText =
        &ui.AddLabel("Day", &top, "DAY 1", UiBuilder::kTopLeft, {230.0f, -70.0f}, {380.0f, 80.0f},
                     UiBuilder::kHeadingSize, UiBuilder::kLight, engine::Text::Alignment::MiddleLeft);
    screen.dayText->SetBold(true);
    screen.levelText =
        &ui.AddLabel("Level", &top, "Lvl 1", UiBuilder::kTopLeft, {230.0f, -140.0f}, {380.0f, 60.0f},
                     UiBuilder::kBodySize, UiBuilder::kSoftLight, engine::Text::Alignment::MiddleLeft);
    screen.retry = &ui.AddButton("Retry", &top, "RETRY", UiBuilder::kTopRight, {-330.0f, -95.0f},
                                 {200.0f, 130.0f}, UiBuilder::kAccent, UiBuilder::kSmallSize);
    screen.home = &ui.AddButton("Home", &top, "HOME", UiBuilder::kTopRight, {-115.0f, -95.0f},
                                {200.0f, 130.0f}, UiBuilder::kMuted, UiBuilder::kSmallSize);
    StagePauseTemplate::BuildPauseButton(ui, top, screen);

    engine::Object& progress =
        ui.AddNode("Progress", &top, UiBuilder::kTop, {0.0f, -250.0f}, {kBarWidth, 120.0f});
    engine::Image& back = ui.AddBox("StarBar", &progress, UiBuilder::kBottom, {0.0f, 25.0f},
                                    {kBarWidth, 44.0f}, UiBuilder::kShade);
    back.SetRaycastTarget(false);
    // The fill covers the whole bar and is revealed from one side by its fill amount, not by
    // resizing. At 0.5 its edge stands at the middle, right under the second star.
    engine::Image& fill = ui.AddPanel("Fill", &back.object(), UiBuilder::kGold);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    screen.fillStar = &fill;
    const UiArt& art = ui.world().Get<UiArt>();
    for (int i = 0; i < 3; ++i) {
        // Turns a share of the bar into an offset from its middle: 0.25 gives -160, 0.5 gives 0
        // and 0.75 gives 160.
        float x = (kStarShares[i] - 0.5f) * kBarWidth;
        engine::Image& star = ui.AddPicture("Star" + std::to_string(i + 1), &progress, art.Star(),
                                            UiBuilder::kBottom, {x, 80.0f}, {90.0f, 90.0f}, UiBuilder::kGold);
        star.SetRaycastTarget(false);
        // The star stays active but has no size, so it is unseen until its scale is raised.
        star.transform().SetLocalScale(glm::vec3(0.0f));
        // Added from the lowest share to the highest, so index 0 is the star at a quarter of the
        // bar.
        screen.stars.push_back(&star.object());
    }

    engine::Object& rules = ui.AddNode("Rules", &top, UiBuilder::kTop, {0.0f, -385.0f}, {1000.0f, 130.0f});
    float spacing = kRuleSlotSize + 24.0f;
    for (int i = 0; i < kRuleSlots; ++i) {
        // Centres the row on its parent: with a spacing of 134 the first slot lands at -335 and
        // the last at 335.
        float x = (float(i) - (kRuleSlots - 1) * 0.5f) * spacing;
        engine::Image& slot = ui.AddImage("Rule" + std::to_string(i + 1), &rules, UiBuilder::kCentre,
                                          {x, 0.0f}, {kRuleSlotSize, kRuleSlotSize}, UiBuilder::kLight);
        slot.SetRaycastTarget(false);
        slot.SetPreserveAspect(true);
        // A slot has no sprite yet, and would show as a plain light square if it were left active.
        slot.object().SetActive(false);
        screen.accepted.push_back(&slot);
    }
}

void BuildBoardButtons(UiBuilder& ui, engine::Object& root, UIGameplay& screen) {
    // Low and flat, so the ID card the board raises stays readable above it; a swipe may start on it.
    engine::Image& backing = ui.AddBox("ButtonBackground", &root, UiBuilder::kBottom, {0.0f, 95.0f},
                                       {1020.0f, 170.0f}, UiBuilder::kBackdrop.WithAlpha(0.7f));
    backing.SetRaycastTarget(false);
    // Kept as an object beside the two buttons, because the backing is their sibling and hiding a
    // button does not hide it.
    screen.buttonBackground = &backing.object();
    // Siblings of the hints, so a hint can bring the button it points at above its dark overlay.
    screen.clipboard = &ui.AddButton("Clipboard", &root, "RULES", UiBuilder::kBottom, {-250.0f, 95.0f},
                                     {460.0f, 130.0f}, UiBuilder::kAccent, UiBuilder::kHeadingSize);
    screen.card = &ui.AddButton("Card", &root, "ID CARD", UiBuilder::kBottom, {250.0f, 95.0f},
                                {460.0f, 130.0f}, UiBuilder::kGo, UiBuilder::kHeadingSize);
    screen.clipboard->object().AddComponent<engine::KeyShortcut>().key = engine::Key::R;
    screen.card->object().AddComponent<engine::KeyShortcut>().key = engine::Key::I;
}

// Makes one hint box with its text, hidden and deaf to touches, and returns the object so the
// caller can store it for the screen to switch on.
engine::Object& Hint(UiBuilder& ui, engine::Object& root, const std::string& name, const std::string& text,
                     glm::vec2 anchor, glm::vec2 position) {
    engine::Image& panel =
        ui.AddBox(name, &root, anchor, position, {860.0f, 150.0f}, UiBuilder::kCard.WithAlpha(0.95f));
    // Without this the box would take the very swipe or tap it asks for whenever the finger lands
    // on it.
    panel.SetRaycastTarget(false);
    ui.AddLabel("Text", &panel.object(), text, UiBuilder::kCentre, {0.0f, 0.0f}, {820.0f, 140.0f},
                UiBuilder::kBodySize, UiBuilder::kInk)
        .SetBold(true);
    panel.object().SetActive(false);
    return panel.object();
}

void BuildTutorials(UiBuilder& ui, engine::Object& root, UIGameplay& screen) {
    // Made after the board buttons and before the hints, so it darkens the buttons while the hints
    // stay bright on top of it.
    engine::Image& dimmer = ui.AddPanel("DimmerTutorial", &root, UiBuilder::kShade);
    dimmer.object().SetActive(false);
    // The screen gets both the object, to switch the overlay on and off, and the image, to reach
    // its look.
    screen.dimmerTutorial = &dimmer.object();
    screen.dimmer = &dimmer;
    // This hint and the next two share one position, so they would cover each other if shown
    // together.
    screen.swipeRightTutorial = &Hint(ui, root, "SwipeRightTutorial", "Swipe right \u2192 to send home",
                                      UiBuilder::kCentre, {0.0f, -120.0f});
    screen.swipeLeftTutorial = &Hint(ui, root, "SwipeLeftTutorial", "\u2190 Swipe left to quarantine",
                                     UiBuilder::kCentre, {0.0f, -120.0f});
    screen.checkTempTutorial = &Hint(ui, root, "CheckTempTutorial", "Tap to measure the temperature",
                                     UiBuilder::kCentre, {0.0f, -120.0f});
    // At 270 the lower edge of the box is at 195, just clear of the button backing, which ends at
    // 180.
    screen.viewRuleTutorial =
        &Hint(ui, root, "ViewRuleTutorial", "Check the rules \u2193", UiBuilder::kBottom, {0.0f, 270.0f});
    screen.viewCardTutorial =
        &Hint(ui, root, "ViewCardTutorial", "Look at the ID card \u2193", UiBuilder::kBottom, {0.0f, 270.0f});
}

}  // namespace

engine::Object& GameplayTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Object& root = ui.AddGroup("Gameplay", parent);
    auto& screen = root.AddComponent<UIGameplay>();

    // Under everything else: a touch that no button takes is a swipe or a tap on the patient.
    engine::Image& surface = ui.AddPanel("SwipeArea", &root, engine::Color::Clear());
    // The panel is fully transparent but still receives touches, which is what SwipeDetect on the
    // same object needs.
    surface.object().AddComponent<SwipeDetect>();

    engine::Image& flash = ui.AddPanel("Vignette", &root, engine::Color::White());
    flash.SetRaycastTarget(false);
    // The flash begins with no alpha and no scale, so nothing shows over the stage before its
    // animator plays.
    flash.SetAlpha(0.0f);
    flash.transform().SetLocalScale(glm::vec3(0.0f));
    screen.vfx = &flash;
    screen.animVignate = &flash.object().AddComponent<engine::Animator>(ScreenAnimations::Vignette());
    const UiArt& art = world.Get<UiArt>();
    // The order is part of the contract with UIGameplay: the quarantine flash is at index 0 and
    // the home flash at index 1.
    screen.tempVFX = {art.QuarantineFlash(), art.HomeFlash()};

    BuildTopBar(ui, root, screen);
    BuildBoardButtons(ui, root, screen);
    BuildTutorials(ui, root, screen);
    StagePauseTemplate::BuildNotes(ui, root, screen);
    StagePauseTemplate::BuildPausePanel(ui, root, screen);
    return root;
}
