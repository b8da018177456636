/*
 * Builds the settings screen: a title, three switch rows and two buttons over a backdrop. Row lays
 * out one switch and returns the pointers that UISettings needs to move its knob and show its
 * state, and Build gathers them in toggleData. The switches start in the "on" position whatever
 * the player's saved choice may be, so the real values have to be applied afterwards.
 */
#include "scene/prefabs/screens/SettingsTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "scene/art/UiArt.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UISettings.h"

namespace {

// The knob leaves (64 - 56) / 2 = 4 of the track free above and below it.
constexpr glm::vec2 kTrack{112.0f, 64.0f};
constexpr float kKnob = 56.0f;
// The switch is laid out at the size its knob travel fits and then shown twice as large, so it is
// an easy target for a thumb.
constexpr float kSwitchScale = 2.0f;

// One row: the name on the left, the switch on the right, starting in the "on" position.
UISettings::ToggleData Row(UiBuilder& ui, engine::Object& list, const char* name, float y) {
    UISettings::ToggleData data;
    engine::Object& row = ui.AddNode(name, &list, UiBuilder::kTop, {0.0f, y}, {860.0f, 180.0f});
    data.name = &ui.AddLabel("Name", &row, name, {0.0f, 0.5f}, {250.0f, 0.0f}, {480.0f, 120.0f},
                             UiBuilder::kHeadingSize, UiBuilder::kLight, engine::Text::Alignment::MiddleLeft);
    engine::Image& track =
        ui.AddBox("Switch", &row, {1.0f, 0.5f}, {-130.0f, 0.0f}, kTrack, UiBuilder::kMuted);
    // Shown at 224 by 128, the switch fits the row's height of 180 and ends 18 short of its right
    // edge (130 - 112). The children inherit the scale, so their sizes and positions stay in
    // unscaled units.
    track.transform().SetLocalScale({kSwitchScale, kSwitchScale, 1.0f});
    engine::Image& on =
        ui.AddBox("On", &track.object(), UiBuilder::kCentre, {0.0f, 0.0f}, kTrack, UiBuilder::kGo);
    // Neither this layer nor the knob takes touches, so a press on them goes to the track, which
    // carries the Toggle.
    on.SetRaycastTarget(false);
    engine::Image& knob = ui.AddPicture("Knob", &track.object(), ui.world().Get<UiArt>().Circle(),
                                        UiBuilder::kCentre, {0.0f, 0.0f}, {kKnob, kKnob}, UiBuilder::kLight);
    knob.SetRaycastTarget(false);
    // The knob's place, the visible "On" layer and the toggle's value have to agree from the
    // start, since the value is set below without a notification that could line them up.
    knob.transform().SetLocalPosition({UISettings::kKnobX, 0.0f, 0.0f});
    auto& toggle = track.object().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&track);
    toggle.SetIsOnWithoutNotify(true);
    data.handle = knob.object().GetComponent<engine::RectTransform>();
    data.bgOn = &on;
    data.toggle = &toggle;
    return data;
}

}  // namespace

engine::Object& SettingsTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("Settings", parent, UiBuilder::kBackdrop.WithAlpha(0.94f));
    engine::Object& content = ui.AddGroup("Content", &root.object());
    ui.AddLabel("Title", &content, "SETTINGS", UiBuilder::kTop, {0.0f, -300.0f}, {1000.0f, 130.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    engine::Object& list = ui.AddNode("List", &content, UiBuilder::kCentre, {0.0f, 120.0f}, {900.0f, 700.0f});
    auto& screen = root.object().AddComponent<UISettings>();
    // A braced list is evaluated left to right, so the rows are created and stored as Sound,
    // Music, Vibration, and code that goes by index depends on that order. Rows 180 high at steps
    // of 220 leave 40 between them.
    screen.toggleData = {Row(ui, list, "Sound", -120.0f), Row(ui, list, "Music", -340.0f),
                         Row(ui, list, "Vibration", -560.0f)};
    // Shown only when cross-promotion is configured.
    screen.moreGames = &ui.AddButton("MoreGames", &content, "MORE GAMES", UiBuilder::kBottom, {0.0f, 520.0f},
                                     UiBuilder::kWideButton, UiBuilder::kMuted, UiBuilder::kHeadingSize);
    screen.accept = &ui.AddButton("Accept", &content, "ACCEPT", UiBuilder::kBottom, {0.0f, 320.0f},
                                  UiBuilder::kWideButton, UiBuilder::kGo, UiBuilder::kHeadingSize);
    // Only the content is scaled, so the backdrop on the root stays full size while the screen
    // pops in or shrinks away.
    screen.anim = &root.object().AddComponent<engine::Animator>(ScreenAnimations::Popup("Content"));
    return root.object();
}
