/*
 * Keeps a pressed and an interactable flag, derives one of three states from them and paints that
 * state's colour on the target graphic. Changes to the flags, the colours or the target end in
 * ApplyTint, which reads the state afresh, so the new value has to be stored before it is called.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Graphic* Selectable::targetGraphic() const {
    // The flag tells a null set on purpose from no choice at all: only the latter falls back to
    // the object's own Graphic.
    return targetChosen_ ? targetGraphic_.get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic(); old && old != graphic) old->SetTint(Color::White());
    targetGraphic_ = graphic;
    targetChosen_ = true;
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g || !tintTransition) return;
    switch (state()) {
        case State::Normal:
            g->SetTint(colors_.normal);
            break;
        case State::Pressed:
            g->SetTint(colors_.pressed);
            break;
        case State::Disabled:
            g->SetTint(colors_.disabled);
            break;
    }
}

}  // namespace engine
