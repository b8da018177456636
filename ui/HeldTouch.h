#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/IPointerClickHandler.h"

// On the full-screen input blocker: a touch it swallows while a donation fills the vaccine bar is
// answered on the result screen instead of vanishing. The blocker still takes it; nothing else does.
class HeldTouch : public engine::Component, public engine::IPointerClickHandler {
  public:
    static constexpr const char* kWaitForFill = "Wait for the vaccine bar to fill";

    void OnPointerClick(const engine::PointerEvent& event) override;
};
