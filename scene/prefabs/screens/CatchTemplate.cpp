/*
 * Builds the catch panel: a banner with the warning and the catch bar at the top, a large round
 * button and a hint below it. UICatch is added to the root first and its fields are filled as the
 * parts are made. Banner and hint ignore touches, so the button is the part meant to be pressed.
 */
#include "scene/prefabs/screens/CatchTemplate.h"

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "scene/art/UiArt.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UICatch.h"

namespace {
// Used both to paint the banner and to work out the title's contrast against it, so the two cannot
// drift apart.
constexpr engine::Color kBanner = UiBuilder::kBackdrop.WithAlpha(0.9f);
}  // namespace

engine::Object& CatchTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Object& root = ui.AddGroup("Catch", parent);
    auto& screen = root.AddComponent<UICatch>();

    engine::Image& banner =
        ui.AddImage("Banner", &root, UiBuilder::kTop, {0.0f, -170.0f}, {1080.0f, 340.0f}, kBanner);
    banner.SetRaycastTarget(false);
    // The chase shows through the banner; the warning must hold even where the scene behind is bright.
    ui.AddLabel("Title", &banner.object(), "A RUNNER!", UiBuilder::kTop, {0.0f, -100.0f}, {1000.0f, 120.0f},
                UiBuilder::kTitleSize,
                UiBuilder::LegibleOn(UiBuilder::kStop, kBanner.Over(UiBuilder::kLight), 3.0f))
        .SetBold(true);
    screen.catchSlider = &ui.AddBar("CatchBar", &banner.object(), UiBuilder::kTop, {0.0f, -240.0f},
                                    {860.0f, 70.0f}, UiBuilder::kShade, UiBuilder::kGo);

    engine::Button& tap = ui.AddButton("Tap", &root, "TAP!", UiBuilder::kBottom, {0.0f, 520.0f},
                                       {520.0f, 520.0f}, UiBuilder::kStop, UiBuilder::kTitleSize);
    // The cast is unchecked: it relies on AddButton giving the button an Image as its target
    // graphic.
    engine::Image& face = *static_cast<engine::Image*>(tap.targetGraphic());
    face.SetSprite(world.Get<UiArt>().Circle());
    // Simple draws the circle as one whole picture over the square 520 by 520 face, which keeps it
    // round.
    face.SetType(engine::Image::Type::Simple);
    screen.tap = &tap;
    tap.object().AddComponent<engine::KeyShortcut>().key = engine::Key::Space;

    engine::Image& hint = ui.AddBox("TapTutorial", &root, UiBuilder::kBottom, {0.0f, 150.0f},
                                    {900.0f, 130.0f}, UiBuilder::kCard.WithAlpha(0.95f));
    hint.SetRaycastTarget(false);
    ui.AddLabel("Text", &hint.object(), "Tap as fast as you can to catch him", UiBuilder::kCentre,
                {0.0f, 0.0f}, {860.0f, 120.0f}, UiBuilder::kBodySize, UiBuilder::kInk)
        .SetBold(true);
    // The hint is left active here, and the screen shows or hides it through this pointer.
    screen.tutorial = &hint.object();
    return root;
}
