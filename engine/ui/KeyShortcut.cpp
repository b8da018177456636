/*
 * Turns a key press into a button press, but only when the button is active and enabled and the
 * event system reports its object reachable.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void KeyShortcut::Update() {
    if (!world().Get<Input>().GetKeyDown(key)) return;
    Button* button = object().GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled()) return;
    if (world().Get<EventSystem>().Reaches(object())) button->Press();
}

}  // namespace engine
