/*
 * Runs MixLimiter over made-up stereo buffers and checks three things: quiet sound gets the fixed
 * headroom alone, loud sound stays under the ceiling, and the gain recovers afterwards. Process
 * rewrites the buffer in place and the gain carries over from one call to the next, which the
 * release test depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/MixLimiter.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

// Samples are interleaved, so the vector holds twice `frames` values, while Process is given the
// frame count.
std::vector<float> Stereo(int frames, float left, float right) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i)
        out.insert(out.end(), {left, right});
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace

TEST(MixLimiter, QuietMixesPassWithOnlyTheHeadroom) {
    MixLimiter limiter(kRate);
    std::vector<float> quiet = Stereo(1000, 0.8f, -0.4f);
    limiter.Process(quiet.data(), 1000);
    EXPECT_FLOAT_EQ(quiet[0], 0.8f * MixLimiter::kHeadroom);
    // Index 1999 is the right side of the last of the 1000 frames.
    EXPECT_FLOAT_EQ(quiet[1999], -0.4f * MixLimiter::kHeadroom);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MixLimiter, NoBurstGetsPastTheCeilingHoweverLoud) {
    for (float level : {1.0f, 2.5f, 8.0f, 40.0f}) {
        MixLimiter limiter(kRate);
        // The quiet lead-in makes the burst a sudden jump in mid-buffer, and Peak covers its very
        // first samples too.
        std::vector<float> mix = Stereo(100, 0.1f, 0.1f);
        std::vector<float> burst = Stereo(2000, level, -level * 0.5f);
        mix.insert(mix.end(), burst.begin(), burst.end());
        limiter.Process(mix.data(), int(mix.size() / 2));
        EXPECT_LE(Peak(mix), MixLimiter::kCeiling) << level;
        // The quieter side is turned down with the louder, so the balance holds.
        EXPECT_NEAR(mix.back() / mix[mix.size() - 2], -0.5f, 1e-5f) << level;
    }
}

TEST(MixLimiter, ComesBackToFullGainOverItsReleaseTime) {
    MixLimiter limiter(kRate);
    std::vector<float> burst = Stereo(480, 4.0f, 4.0f);
    limiter.Process(burst.data(), 480);
    const float held = limiter.gain();
    EXPECT_LT(held, 0.5f);
    std::vector<float> quiet = Stereo(int(kRate * MixLimiter::kReleaseSeconds), 0.01f, 0.01f);
    limiter.Process(quiet.data(), int(quiet.size() / 2));
    // One release time makes up about two thirds of the way back; a few more, all of it.
    EXPECT_NEAR(limiter.gain(), 1.0f - (1.0f - held) * std::exp(-1.0f), 0.01f);
    // Five release times in all leave about e^-5, or 0.7%, of the gap.
    for (int i = 0; i < 4; ++i)
        limiter.Process(quiet.data(), int(quiet.size() / 2));
    EXPECT_GT(limiter.gain(), 0.99f);
}
