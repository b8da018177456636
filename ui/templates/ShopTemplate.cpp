/*
 * Builds the shop's controls and connects them to the UIShop component on the root. The component
 * is created first so that the money label and both buttons can be stored in it as they are made.
 * Home, the title and the money sit inside the top bar and move with it, while Play is anchored to
 * the bottom of the root.
 */
#include "ui/templates/ShopTemplate.h"

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIShop.h"
#include "ui/UiBuilder.h"

engine::Object& ShopTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    // No backdrop: the doctor's room behind it is what the shop shows.
    engine::Object& root = ui.AddGroup("Shop", parent);
    auto& screen = root.AddComponent<UIShop>();
    // The offset of -110 is half the bar's height of 220.
    engine::Image& bar = ui.AddImage("TopBar", &root, UiBuilder::kTop, {0.0f, -110.0f}, {1080.0f, 220.0f},
                                     UiBuilder::kBackdrop.WithAlpha(0.75f));
    // The bar is only a background, so it must not catch presses itself.
    bar.SetRaycastTarget(false);
    ui.AddLabel("Title", &bar.object(), "SHOP", UiBuilder::kCentre, {0.0f, 0.0f}, {500.0f, 120.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    screen.backHome = &ui.AddButton("Home", &bar.object(), "HOME", {0.0f, 0.5f}, {140.0f, 0.0f},
                                    {220.0f, 130.0f}, UiBuilder::kMuted, UiBuilder::kSmallSize);
    screen.money =
        &ui.AddLabel("Money", &bar.object(), "0", {1.0f, 0.5f}, {-170.0f, 0.0f}, {300.0f, 100.0f},
                     UiBuilder::kHeadingSize, UiBuilder::kGold, engine::Text::Alignment::MiddleRight);
    screen.play = &ui.AddButton("Play", &root, "PLAY", UiBuilder::kBottom, {0.0f, 200.0f}, {700.0f, 180.0f},
                                UiBuilder::kGo, UiBuilder::kTitleSize * 0.8f);
    return root;
}
