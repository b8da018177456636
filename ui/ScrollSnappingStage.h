#pragma once

#include "engine/ui/SnapPager.h"

// The stage list's pager: the scroll view on its object moves the pages while the finger drags, and
// this decides where they come to rest, always centred on one whole page. Each page is one and a half
// windows wide, so a neighbour never peeks in.
class ScrollSnappingStage : public engine::SnapPager {
  public:
    // Closer than this (squared) to its target, a snap ends exactly on it.
    static constexpr float kSnapDistanceSquared = 0.3f;

    ScrollSnappingStage();

    void OnEndDrag(const engine::PointerEvent& event) override;
};
