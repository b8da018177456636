#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// A component interface. Told when a touch goes down on its object (or on a child without a handler of its
// own).
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

}  // namespace engine
