#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// A component interface. Told once a touch that went down on its object has moved past the drag threshold.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
