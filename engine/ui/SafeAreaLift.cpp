/*
 * Raises both vertical anchors by the bottom inset, expressed as a fraction of the parent's
 * height.
 */
#include "engine/ui/SafeAreaLift.h"

#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInsets.h"

namespace engine {

void SafeAreaLift::Apply() {
    RectTransform* rect = object().GetComponent<RectTransform>();
    const Object* parent = object().parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    const float height = parentRect->size().y;
    const float bottom = world().Get<ScreenInsets>().bottom();
    if (height <= 0 || (bottom == appliedBottom_ && height == appliedHeight_)) return;
    // The anchors are remembered once, before the first lift, so later lifts start from them and
    // do not add up.
    if (!baseMinY_) {
        baseMinY_ = rect->anchorMin().y;
        baseMaxY_ = rect->anchorMax().y;
    }
    // An inset of 50 in a parent 1000 high lifts by 0.05.
    const float lift = bottom / height;
    rect->SetAnchors({rect->anchorMin().x, *baseMinY_ + lift}, {rect->anchorMax().x, *baseMaxY_ + lift});
    appliedBottom_ = bottom;
    appliedHeight_ = height;
}

}  // namespace engine
