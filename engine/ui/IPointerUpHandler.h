#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// A component interface. Told when a touch that went down on its object lifts, wherever that is.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

}  // namespace engine
