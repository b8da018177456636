#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// A component interface. Told when a dragging touch lifts or is cancelled.
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
