/*
 * A tap on an interactable toggle goes through SetIsOn, which stores the flag and updates the
 * check mark before raising onValueChanged, so listeners find the new state in place.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetCheckMark(Graphic* graphic) {
    checkMark_ = graphic;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (Graphic* g = checkMark_.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
