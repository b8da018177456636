/*
 * Applies one gain to both channels in place, carrying it from call to call.
 */
#include "platform/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixLimiter::MixLimiter(int sampleRate)
    : release_(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * double(std::max(sampleRate, 1)))))) {}

void MixLimiter::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[i * 2];
        float& right = stereo[i * 2 + 1];
        left *= kHeadroom;
        right *= kHeadroom;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // Recovery comes before the ceiling check, so the check has the last word: a peak of 1.78
        // forces the gain to 0.5.
        gain_ += (1.0f - gain_) * release_;
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        left *= gain_;
        right *= gain_;
    }
}

}  // namespace engine
