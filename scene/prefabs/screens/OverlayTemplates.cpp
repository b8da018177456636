/*
 * Builds two full-screen panels and puts one behaviour on each: UITransition gets the curtain's
 * image to work on, while HeldTouch sits on a blocker that is wholly clear.
 */
#include "scene/prefabs/screens/OverlayTemplates.h"

#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/HeldTouch.h"
#include "ui/UITransition.h"

engine::Object& OverlayTemplates::BuildTransition(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    // Keeps the backdrop's colour at alpha 0, so bringing the curtain up needs a change of alpha
    // only.
    engine::Image& curtain = ui.AddPanel("Transition", parent, UiBuilder::kBackdrop.WithAlpha(0.0f));
    curtain.object().AddComponent<UITransition>().background = &curtain;
    return curtain.object();
}

engine::Object& OverlayTemplates::BuildRaycast(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Object& blocker = ui.AddPanel("Raycast", parent, engine::Color::Clear()).object();
    blocker.AddComponent<HeldTouch>();
    return blocker;
}
