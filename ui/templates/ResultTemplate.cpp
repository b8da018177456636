/*
 * Builds the result screen's object tree and hands its parts to the UIResult component on the
 * root. The component is added before the widgets, because each later step stores a pointer to
 * what it makes in one of its fields. What depends on the outcome starts hidden, blank or with
 * placeholder text. Movement comes from an Animator on the root that addresses the content group
 * by name.
 */
#include "ui/templates/ResultTemplate.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIResult.h"
#include "ui/UiArt.h"
#include "ui/UiBuilder.h"
#include "ui/templates/ScreenAnimations.h"

namespace {

// An earnings row: its caption on the left and its value, filled in by the screen, on the right.
void Row(UiBuilder& ui, engine::Object& list, UIResult& screen, size_t index, const char* caption, float y) {
    // The caption doubles as the node's name. Each label's offset is half its width, 260 of 520
    // and 160 of 320, and the two widths together leave 20 of the row's 860 free.
    engine::Object& row = ui.AddNode(caption, &list, UiBuilder::kTop, {0.0f, y}, {860.0f, 90.0f});
    ui.AddLabel("Caption", &row, caption, {0.0f, 0.5f}, {260.0f, 0.0f}, {520.0f, 80.0f}, UiBuilder::kBodySize,
                UiBuilder::kMuted, engine::Text::Alignment::MiddleLeft);
    screen.earningText[index] =
        &ui.AddLabel("Value", &row, "", {1.0f, 0.5f}, {-160.0f, 0.0f}, {320.0f, 80.0f}, UiBuilder::kBodySize,
                     UiBuilder::kLight, engine::Text::Alignment::MiddleRight);
    // The same index ties the row to its value text, so the screen can fill and reveal them as a
    // pair.
    screen.earningObj[index] = &row;
    // Hidden until something activates it; its place in the list is fixed, so rows can appear one
    // at a time without shifting the others.
    row.SetActive(false);
}

}  // namespace

engine::Object& ResultTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("Result", parent, UiBuilder::kBackdrop.WithAlpha(0.94f));
    engine::Object& content = ui.AddGroup("Content", &root.object());
    auto& screen = root.object().AddComponent<UIResult>();

    ui.AddLabel("Title", &content, "SHIFT OVER", UiBuilder::kTop, {0.0f, -220.0f}, {1000.0f, 130.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    const UiArt& art = world.Get<UiArt>();
    for (int i = 0; i < 3; ++i) {
        // The dark slot stays visible as the outline of an unearned star. The offsets put the
        // three at x = -250, 0 and 250.
        engine::Image& back =
            ui.AddPicture("StarSlot" + std::to_string(i + 1), &content, art.Star(), UiBuilder::kTop,
                          {float(i - 1) * 250.0f, -440.0f}, {200.0f, 200.0f}, UiBuilder::kShade);
        back.SetRaycastTarget(false);
        engine::Image& star = ui.AddPanel("Star", &back.object(), UiBuilder::kGold);
        star.SetSprite(art.Star());
        star.SetRaycastTarget(false);
        // Only the gold star on top is switched off; activating it fills the slot.
        star.object().SetActive(false);
        // Pushed from left to right, so stars[0] is the leftmost one.
        screen.stars.push_back(&star.object());
    }
    screen.awesomeText = &ui.AddLabel("Rating", &content, "", UiBuilder::kTop, {0.0f, -620.0f},
                                      {1000.0f, 110.0f}, UiBuilder::kTitleSize * 0.8f, UiBuilder::kGold);
    screen.awesomeText->SetBold(true);

    engine::Object& list =
        ui.AddNode("Earnings", &content, UiBuilder::kTop, {0.0f, -950.0f}, {900.0f, 440.0f});
    // Rows are 90 high and 100 apart, which leaves a gap of 10. The indices 0 to 3 are the
    // positions the screen uses for these earnings.
    Row(ui, list, screen, 0, "Patients", -50.0f);
    Row(ui, list, screen, 1, "Bribes", -150.0f);
    Row(ui, list, screen, 2, "Quarantined", -250.0f);
    Row(ui, list, screen, 3, "Sent home", -350.0f);
    screen.coinText = &ui.AddLabel("Total", &content, "Total: 0", UiBuilder::kTop, {0.0f, -1240.0f},
                                   {1000.0f, 90.0f}, UiBuilder::kHeadingSize);
    screen.money = &ui.AddLabel("Money", &content, "Your Money: $0", UiBuilder::kTop, {0.0f, -1330.0f},
                                {1000.0f, 80.0f}, UiBuilder::kBodySize, UiBuilder::kMuted);

    screen.nextStage = &ui.AddButton("NextStage", &content, "NEXT STAGE", UiBuilder::kBottom, {0.0f, 360.0f},
                                     {700.0f, 170.0f}, UiBuilder::kGo, UiBuilder::kHeadingSize);
    screen.shop = &ui.AddButton("Shop", &content, "SHOP", UiBuilder::kBottom, {0.0f, 170.0f},
                                {500.0f, 130.0f}, UiBuilder::kGold, UiBuilder::kBodySize);
    // The path must equal the name given to the content group above. Animating that group instead
    // of the root keeps the backdrop still while the content slides in.
    screen.anim = &root.object().AddComponent<engine::Animator>(ScreenAnimations::Result("Content"));
    return root.object();
}
