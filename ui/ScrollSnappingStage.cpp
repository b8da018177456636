/*
 * Configures engine::SnapPager for the stage list and logs "NEXT" when a release steps forward,
 * before the base class handles it.
 */
#include "ui/ScrollSnappingStage.h"

#include "core/KOZ.h"

ScrollSnappingStage::ScrollSnappingStage()
    : engine::SnapPager({.restY = std::nullopt,
                         .snapDistanceSquared = kSnapDistanceSquared,
                         .measure = DragMeasure::Content}) {}

void ScrollSnappingStage::OnEndDrag(const engine::PointerEvent& event) {
    if (ReleaseStep(event) > 0) KOZ::Log("NEXT");
    engine::SnapPager::OnEndDrag(event);
}
