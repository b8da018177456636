#pragma once

#include "engine/runtime/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when tapped, if interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
    // A tap from code (a hardware key, a tutorial script); ignored like a tap when not interactable.
    void Press();
};

}  // namespace engine
