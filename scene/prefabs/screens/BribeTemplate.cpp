/*
 * Builds the bribe offer as a tree under the given parent: a shaded full-screen root, a card near
 * the lower edge, and on it the text and two buttons. The UIBribe component goes on the root and
 * receives pointers to the buttons and the animator before the root is returned. No click listener
 * is attached here, so the buttons reach their behaviour through those fields.
 */
#include "scene/prefabs/screens/BribeTemplate.h"

#include <string>

#include "core/StageEarnings.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UIBribe.h"

engine::Object& BribeTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    // A light shade over the stage: the swipe surface is out of reach while an offer stands.
    engine::Image& root = ui.AddPanel("Bribe", parent, UiBuilder::kShade.WithAlpha(0.25f));
    engine::Image& panel = ui.AddBox("Panel", &root.object(), UiBuilder::kBottom, {0.0f, 470.0f},
                                     {960.0f, 720.0f}, UiBuilder::kCard);
    engine::Object& box = panel.object();
    ui.AddLabel("Title", &box, "A BRIBE?", UiBuilder::kTop, {0.0f, -90.0f}, {900.0f, 110.0f},
                UiBuilder::kTitleSize * 0.8f, UiBuilder::kInk)
        .SetBold(true);
    // The amount is written into the text once, at build time, from the same constant the earnings
    // code exposes, so no figure is typed here.
    const std::string offer =
        "This patient offers you $" + std::to_string(StageEarnings::kBribeReward) + "\nto let them through.";
    ui.AddLabel("Offer", &box, offer, UiBuilder::kTop, {0.0f, -250.0f}, {880.0f, 160.0f},
                UiBuilder::kBodySize, UiBuilder::kInk);
    engine::Button& take = ui.AddButton("WatchAds", &box, "TAKE IT (AD)", UiBuilder::kBottom, {0.0f, 250.0f},
                                        {760.0f, 150.0f}, UiBuilder::kGo, UiBuilder::kHeadingSize);
    engine::Button& refuse =
        ui.AddButton("Decline", &box, "REFUSE", UiBuilder::kBottom, {0.0f, 90.0f}, {760.0f, 130.0f},
                     UiBuilder::LegibleOn(UiBuilder::kStop, UiBuilder::kLight), UiBuilder::kBodySize);

    auto& screen = root.object().AddComponent<UIBribe>();
    // The clip finds the card by the object name "Panel", so renaming the box above means changing
    // this argument too.
    screen.anim =
        &root.object().AddComponent<engine::Animator>(ScreenAnimations::Popup("Panel", "SetFalseObject"));
    screen.watchAds = &take;
    screen.decline = &refuse;
    return root.object();
}
