#pragma once

#include "core/Enums.h"

// The answer every button press gives before it acts: a sound and a light pulse.
class UiFeedback {
  public:
    UiFeedback() = delete;

    static void Sound(Enums::SFX sfx);
    static void LightHaptic();
    // SFX.ACCEPT, then the pulse.
    static void Accept();
};
