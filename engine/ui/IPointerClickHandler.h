#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// A component interface. Told when a touch goes down and up on its object without dragging in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

}  // namespace engine
