#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

// The common part of controls a finger operates: whether it can be used at all, whether a finger is
// holding it, and the tint that shows both on its target graphic (usually the Image on its object).
// A control that is not interactable still catches the touches that land on it, it just does nothing
// with them, so a greyed-out button does not let a tap fall through to what is behind it.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable and live: what a control checks before acting.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }
    State state() const;

    // Until one is set, the first Graphic on the control's own object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // Off: the control never tints its graphic.
    bool tintTransition = true;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void ApplyTint();

  private:
    Ref<Graphic> targetGraphic_;
    bool targetChosen_ = false;
    ColorBlock colors_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
