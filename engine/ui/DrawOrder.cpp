/*
 * Flattens the object trees into one back-to-front list of graphics. Visit walks depth first and
 * files each graphic under its canvas group together with the clip inherited from above; Collect
 * then sorts the groups and joins them.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<DrawOrder::Item> DrawOrder::Collect(const World& world) {
    std::vector<Group> groups;
    for (Object* root : world.roots())
        if (!root->destroyed()) Visit(*root, -1, std::nullopt, groups);

    // The sort must be stable: groups arrive in hierarchy order, and that order settles ties.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.canvas->effectiveSortOrder() < b.canvas->effectiveSortOrder();
    });
    std::vector<Item> out;
    for (Group& g : groups)
        out.insert(out.end(), g.items.begin(), g.items.end());
    return out;
}

void DrawOrder::Visit(Object& object, int group, std::optional<Rect> clip, std::vector<Group>& groups) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        // A nested canvas without overrideSorting adds to the group it is already in. Groups are
        // passed by index because push_back may move them.
        if (group < 0 || canvas->overrideSorting) {
            groups.push_back({canvas, {}});
            group = int(groups.size()) - 1;
        }
    }
    if (group >= 0) {
        Canvas* canvas = groups[size_t(group)].canvas;
        int order = canvas->effectiveSortOrder();
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->enabled()) groups[size_t(group)].items.push_back({g, canvas, order, clip});
        RectMask* mask = object.GetComponent<RectMask>();
        RectTransform* rt = object.GetComponent<RectTransform>();
        // Narrowed after this object's own graphics are filed, so a mask clips its descendants but
        // not itself.
        if (mask && mask->enabled() && rt) clip = clip ? clip->Intersect(rt->canvasRect()) : rt->canvasRect();
    }
    for (Object* child : object.children())
        Visit(*child, group, clip, groups);
}

}  // namespace engine
