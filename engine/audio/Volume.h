#pragma once

#include <cmath>

namespace engine {

// Volumes live in [0, 1]; a NaN from a bad calculation reads as silence rather than spreading into the mix.
inline float ClampVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

}  // namespace engine
