#pragma once

#include "engine/input/Key.h"
#include "engine/scene/Component.h"

namespace engine {

// A desktop key for the button on its object: the key presses it exactly when a tap at its centre
// would, so nothing drawn over it, no input blocker and no disabled state is ever got round.
class KeyShortcut : public Component {
  public:
    Key key = Key::Space;

  protected:
    void Update() override;
};

}  // namespace engine
