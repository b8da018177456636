#pragma once

#include "engine/sdk/Vibration.h"

namespace engine {

// The desktop has no motor: requests vanish.
class NullVibration : public Vibration {
  public:
    void Vibrate(int /*milliseconds*/) override {}
};

}  // namespace engine
