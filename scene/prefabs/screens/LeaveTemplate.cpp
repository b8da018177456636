/*
 * Builds the quit confirmation: a shaded full-screen root with a centred card that carries the
 * question and two buttons. UILeave is added to the root once the card is complete, and gets the
 * animator and both buttons. What staying or quitting does is not decided here.
 */
#include "scene/prefabs/screens/LeaveTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UILeave.h"

engine::Object& LeaveTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("Leave", parent, UiBuilder::kShade);
    engine::Image& panel = ui.AddBox("Panel", &root.object(), UiBuilder::kCentre, {0.0f, 0.0f},
                                     {900.0f, 620.0f}, UiBuilder::kCard);
    engine::Object& box = panel.object();
    ui.AddLabel("Title", &box, "LEAVING?", UiBuilder::kTop, {0.0f, -100.0f}, {860.0f, 110.0f},
                UiBuilder::kTitleSize * 0.8f, UiBuilder::kInk)
        .SetBold(true);
    ui.AddLabel("Question", &box, "The queue is still waiting.\nQuit the game?", UiBuilder::kTop,
                {0.0f, -260.0f}, {860.0f, 150.0f}, UiBuilder::kBodySize, UiBuilder::kInk);
    // The two buttons mirror each other: centres at 205 either side and a width of 370 leave 40
    // units between them.
    engine::Button& cancel = ui.AddButton("Cancel", &box, "STAY", UiBuilder::kBottom, {-205.0f, 110.0f},
                                          {370.0f, 150.0f}, UiBuilder::kGo, UiBuilder::kHeadingSize);
    engine::Button& confirm = ui.AddButton("Confirm", &box, "QUIT", UiBuilder::kBottom, {205.0f, 110.0f},
                                           {370.0f, 150.0f}, UiBuilder::kStop, UiBuilder::kHeadingSize);

    auto& screen = root.object().AddComponent<UILeave>();
    // The animator is on the root and reaches the card by its name, "Panel", so the two must
    // match.
    screen.anim = &root.object().AddComponent<engine::Animator>(ScreenAnimations::Popup("Panel"));
    screen.cancel = &cancel;
    screen.confirm = &confirm;
    return root.object();
}
