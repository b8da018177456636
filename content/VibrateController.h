#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

// A pulse of a given length for scene events to call; the same rules as every haptic request apply.
class VibrateController : public engine::Component {
  public:
    void Vib(int32_t ms) { DoVibrate(int64_t(ms)); }
    void DoVibrate(int64_t ms);
};
