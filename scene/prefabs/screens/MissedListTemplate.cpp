/*
 * Builds the button and the scrolling panel for the wrong verdicts and wires both to one
 * UIMissedList, which the result screen then holds. The button goes under the earnings object and
 * the panel under a group on the root, so the two sit in separate branches of the tree. Both start
 * hidden, and the text starts empty.
 */
#include "scene/prefabs/screens/MissedListTemplate.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UIMissedList.h"
#include "ui/UIResult.h"

namespace {

constexpr glm::vec2 kCard{920.0f, 1400.0f};
constexpr glm::vec2 kView{820.0f, 1000.0f};

}  // namespace

void MissedListTemplate::Build(UiBuilder& ui, engine::Object& earnings, engine::Object& root,
                               UIResult& screen) {
    // The component sits on this group and not on the panel, so hiding the panel leaves the list's
    // own object active.
    engine::Object& holder = ui.AddGroup("Missed", &root);
    auto& list = holder.AddComponent<UIMissedList>();
    list.open = &ui.AddButton("MissedButton", &earnings, "MISSED 0", UiBuilder::kTopRight, {-150.0f, -90.0f},
                              {260.0f, 90.0f}, UiBuilder::kStop, UiBuilder::kSmallSize);
    list.open->object().SetActive(false);

    engine::Image& shade = ui.AddPanel("Panel", &holder, UiBuilder::kShade);
    engine::Image& card =
        ui.AddBox("Card", &shade.object(), UiBuilder::kCentre, {0.0f, 0.0f}, kCard, UiBuilder::kCard);
    ui.AddLabel("Title", &card.object(), "Missed", UiBuilder::kTop, {0.0f, -90.0f}, {800.0f, 110.0f},
                UiBuilder::kHeadingSize, UiBuilder::kInk)
        .SetBold(true);

    // The offset is to the view's centre: -170 - 1000 / 2 = -670 puts its top edge 170 below the
    // card's top.
    engine::Image& view =
        ui.AddImage("View", &card.object(), UiBuilder::kTop, {0.0f, -170.0f - kView.y * 0.5f}, kView,
                    UiBuilder::kInk.WithAlpha(0.06f));
    view.object().AddComponent<engine::RectMask>();
    auto& scroll = view.object().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::Text& lines =
        ui.AddLabel("Lines", &view.object(), "", UiBuilder::kTop, {0.0f, 0.0f}, kView, UiBuilder::kSmallSize,
                    UiBuilder::kInk, engine::Text::Alignment::UpperLeft);
    // Lets a drag over the text land on the view, which carries the ScrollRect.
    lines.SetRaycastTarget(false);
    engine::RectTransform* rect = lines.rectTransform();
    // With the pivot on the top edge, a label that grows taller extends downwards and its first
    // line keeps its place.
    rect->SetPivot({0.5f, 1.0f});
    scroll.SetContent(rect);
    list.scroll = &scroll;
    list.content = rect;
    list.lines = &lines;

    list.close = &ui.AddButton("Close", &card.object(), "CLOSE", UiBuilder::kBottom, {0.0f, 110.0f},
                               UiBuilder::kWideButton, UiBuilder::kAccent, UiBuilder::kHeadingSize);
    list.panel = &shade.object();
    shade.object().SetActive(false);
    screen.missedList = &list;
}
