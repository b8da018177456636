/*
 * Shifts the panel's lower and upper offsets by the current insets, working again only when an
 * inset changes.
 */
#include "engine/ui/SafeAreaPanel.h"

#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInsets.h"

namespace engine {

void SafeAreaPanel::Apply() {
    RectTransform* rect = object().GetComponent<RectTransform>();
    if (!rect) return;
    const ScreenInsets& insets = world().Get<ScreenInsets>();
    if (insets.top() == appliedTop_ && insets.bottom() == appliedBottom_) return;
    // Kept from before the first shift, so a banner that comes and goes does not push the edges
    // further each time.
    if (!baseMin_) {
        baseMin_ = rect->offsetMin();
        baseMax_ = rect->offsetMax();
    }
    rect->SetOffsets({baseMin_->x, baseMin_->y + insets.bottom()}, {baseMax_->x, baseMax_->y - insets.top()});
    appliedTop_ = insets.top();
    appliedBottom_ = insets.bottom();
}

}  // namespace engine
