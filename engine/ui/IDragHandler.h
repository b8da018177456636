#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// A component interface. Told each frame a dragging touch moves; what a drag is routed by.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
