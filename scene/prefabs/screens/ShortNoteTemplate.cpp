/*
 * Builds a hidden strip of words, with an optional icon, and hands back the component that keeps
 * pointers to its parts. The holder carries the component, while the box below it carries
 * everything drawn. Callers add their own behaviour to the holder.
 */
#include "scene/prefabs/screens/ShortNoteTemplate.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/ShortNote.h"

namespace {

constexpr glm::vec2 kNoteSize{900.0f, 140.0f};
constexpr float kIconSize = 104.0f;

}  // namespace

ShortNote& ShortNoteTemplate::Build(UiBuilder& ui, engine::Object& root, const std::string& name,
                                    glm::vec2 position, const engine::Color& back, const engine::Color& ink,
                                    bool withIcon) {
    engine::Object& holder = ui.AddNode(name, &root, UiBuilder::kCentre, position, kNoteSize);
    auto& note = holder.AddComponent<ShortNote>();
    engine::Image& box =
        ui.AddBox("Panel", &holder, UiBuilder::kCentre, {0.0f, 0.0f}, kNoteSize, back.WithAlpha(0.95f));
    box.SetRaycastTarget(false);
    float textLeft = 0.0f;
    if (withIcon) {
        engine::Image& icon =
            ui.AddImage("Icon", &box.object(), {0.0f, 0.5f}, {20.0f + kIconSize * 0.5f, 0.0f},
                        {kIconSize, kIconSize}, UiBuilder::kLight);
        icon.SetRaycastTarget(false);
        icon.SetPreserveAspect(true);
        note.icon = &icon;
        // With an icon, textLeft is 104 + 20 = 124. The label is then 900 - 124 - 40 = 736 wide
        // and shifted right by 62, which leaves 20 units between icon and words and 20 at the
        // right edge.
        textLeft = kIconSize + 20.0f;
    }
    engine::Text& words =
        ui.AddLabel("Text", &box.object(), "", UiBuilder::kCentre, {textLeft * 0.5f, 0.0f},
                    {kNoteSize.x - textLeft - 40.0f, kNoteSize.y - 20.0f}, UiBuilder::kBodySize, ink);
    words.SetBold(true);
    note.panel = &box.object();
    note.label = &words;
    // The box is switched off rather than the holder, so the ShortNote itself sits on an object
    // that stays active.
    box.object().SetActive(false);
    return note;
}
