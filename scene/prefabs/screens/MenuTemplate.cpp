/*
 * Builds the main menu as a root with one "Content" group that holds the wallet, the name and the
 * four buttons. The group is there for the slide animation, which moves it by name while the root
 * stays put. UIMenu and the animator sit on the root, and the buttons and the coin text are handed
 * to the screen at the end.
 */
#include "scene/prefabs/screens/MenuTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scene/art/UiArt.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UIMenu.h"

engine::Object& MenuTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Object& root = ui.AddGroup("Menu", parent);
    engine::Object& content = ui.AddGroup("Content", &root);

    // The icon and the amount are anchored to the wallet's left edge, so they move with the box.
    engine::Image& wallet = ui.AddBox("Wallet", &content, UiBuilder::kTopRight, {-230.0f, -110.0f},
                                      {380.0f, 110.0f}, UiBuilder::kShade);
    ui.AddPicture("CoinIcon", &wallet.object(), world.Get<UiArt>().Circle(), {0.0f, 0.5f}, {60.0f, 0.0f},
                  {64.0f, 64.0f}, UiBuilder::kGold)
        .SetRaycastTarget(false);
    // Left-aligned so the number starts beside the coin and grows away from it as digits are
    // added.
    engine::Text& coin =
        ui.AddLabel("Coin", &wallet.object(), "0", {0.0f, 0.5f}, {210.0f, 0.0f}, {240.0f, 90.0f},
                    UiBuilder::kHeadingSize, UiBuilder::kLight, engine::Text::Alignment::MiddleLeft);
    coin.SetBold(true);

    // The room shows through behind the name; a shade keeps it readable whatever the walls are.
    ui.AddBox("TitleShade", &content, UiBuilder::kTop, {0.0f, -410.0f}, {1040.0f, 260.0f}, UiBuilder::kShade)
        .SetRaycastTarget(false);
    ui.AddLabel("Title", &content, "CHECKPOINT", UiBuilder::kTop, {0.0f, -360.0f}, {1000.0f, 140.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    ui.AddLabel("Subtitle", &content, "Health checkpoint, day shift", UiBuilder::kTop, {0.0f, -460.0f},
                {1000.0f, 70.0f}, UiBuilder::kBodySize, UiBuilder::kLight);

    // The rows are placed down from the top of this group, so moving the whole block takes only
    // one change.
    engine::Object& buttons =
        ui.AddNode("Buttons", &content, UiBuilder::kBottom, {0.0f, 400.0f}, {1000.0f, 640.0f});
    engine::Button& play = ui.AddButton("Play", &buttons, "PLAY", UiBuilder::kTop, {0.0f, -90.0f},
                                        {700.0f, 180.0f}, UiBuilder::kGo, UiBuilder::kTitleSize * 0.8f);
    engine::Button& stages = ui.AddButton("StageSelect", &buttons, "STAGES", UiBuilder::kTop, {0.0f, -300.0f},
                                          {700.0f, 150.0f}, UiBuilder::kAccent, UiBuilder::kHeadingSize);
    // Settings and Shop together span -350 to 350, the same 700 units as the wider buttons above
    // them.
    engine::Button& settings =
        ui.AddButton("Settings", &buttons, "SETTINGS", UiBuilder::kTop, {-180.0f, -500.0f}, {340.0f, 140.0f},
                     UiBuilder::kMuted, UiBuilder::kBodySize);
    engine::Button& shop = ui.AddButton("Shop", &buttons, "SHOP", UiBuilder::kTop, {180.0f, -500.0f},
                                        {340.0f, 140.0f}, UiBuilder::kGold, UiBuilder::kBodySize);

    auto& menu = root.AddComponent<UIMenu>();
    // A part added to the root instead of the "Content" group would not slide with the rest, and
    // renaming the group means changing this name as well.
    menu.anim = &root.AddComponent<engine::Animator>(ScreenAnimations::Slide("Content"));
    menu.play = &play;
    menu.stageSelect = &stages;
    menu.setting = &settings;
    menu.shop = &shop;
    menu.coin = &coin;
    return root;
}
