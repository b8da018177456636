/*
 * Assembles a stage button by adding a number, star marks and a lock overlay to a plain button,
 * and stores a pointer to each part in the StageButton component on the same object. Nothing here
 * decides which stage it stands for or whether it is open; the parts are left in their starting
 * state.
 */
#include "scene/prefabs/screens/StageButtonTemplate.h"

#include <string>

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/art/UiArt.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/StageButton.h"

engine::Object& StageButtonTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    // The empty caption makes AddButton skip its own label, leaving room for the separate number
    // raised by 25 units above the stars.
    engine::Button& button = ui.AddButton("StageButton", parent, "", UiBuilder::kCentre, {0.0f, 0.0f},
                                          {260.0f, 260.0f}, UiBuilder::kAccent);
    engine::Object& root = button.object();
    auto& stage = root.AddComponent<StageButton>();
    stage.unlocked = &button;
    stage.levelText = &ui.AddLabel("Level", &root, "1", UiBuilder::kCentre, {0.0f, 25.0f}, {240.0f, 130.0f},
                                   UiBuilder::kTitleSize);
    stage.levelText->SetBold(true);
    const UiArt& art = world.Get<UiArt>();
    // The index becomes a float before 1 is taken off, since an unsigned 0 - 1 would wrap. Indexes
    // 0, 1 and 2 give x = -70, 0 and 70.
    for (size_t i = 0; i < stage.star.size(); ++i) {
        engine::Image& mark =
            ui.AddPicture("Star" + std::to_string(i + 1), &root, art.Star(), UiBuilder::kBottom,
                          {(float(i) - 1.0f) * 70.0f, 55.0f}, {64.0f, 64.0f}, UiBuilder::kGold);
        mark.SetRaycastTarget(false);
        mark.object().SetActive(false);
        stage.star[i] = &mark.object();
    }
    // Made after the number and stars so that it lies over them, and closed to raycasts so that
    // its image does not take touches from the button.
    engine::Image& lock = ui.AddBox("Locked", &root, UiBuilder::kCentre, {0.0f, 0.0f}, {260.0f, 260.0f},
                                    UiBuilder::kBackdrop.WithAlpha(0.8f));
    lock.SetRaycastTarget(false);
    // Under the dimmed number rather than over it, so neither hides the other.
    ui.AddLabel("Text", &lock.object(), "LOCKED", UiBuilder::kCentre, {0.0f, -80.0f}, {240.0f, 60.0f},
                UiBuilder::kSmallSize, UiBuilder::kSoftLight)
        .SetBold(true);
    stage.locked = &lock.object();
    return root;
}
