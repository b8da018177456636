/*
 * Halves an RGBA picture by bilinear sampling. Taps works out, once per axis, which two source
 * texels each target texel reads and their weights; Halve then blends across and down, channel by
 * channel. The source needs both sides at least 1 and width * height * 4 bytes.
 */
#include "platform/sdl/MipChain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where a texel centre of the smaller side lands on the larger, as two neighbours and a weight.
struct Tap {
    int near = 0;
    int far = 0;
    float weight = 0.0f;  // of `far`
};

std::vector<Tap> Taps(int source, int target) {
    std::vector<Tap> taps(static_cast<size_t>(target));
    const float scale = float(source) / float(target);
    for (int i = 0; i < target; ++i) {
        // Texel centres sit at half positions, hence the two shifts by 0.5. Halving 4 gives 0.5
        // and 2.5, even blends of two texels; 5 down to 2 gives 0.75 and 3.25.
        const float at = std::clamp((float(i) + 0.5f) * scale - 0.5f, 0.0f, float(source - 1));
        Tap& tap = taps[size_t(i)];
        tap.near = int(at);
        // At the last texel, or on a side of 1, both neighbours are the same one, so no read
        // leaves the picture.
        tap.far = std::min(tap.near + 1, source - 1);
        tap.weight = at - float(tap.near);
    }
    return taps;
}

}  // namespace

MipChain::Level MipChain::Halve(const uint8_t* rgba, int width, int height) {
    Level level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.rgba.resize(size_t(level.width) * size_t(level.height) * 4);
    const std::vector<Tap> across = Taps(width, level.width);
    const std::vector<Tap> down = Taps(height, level.height);
    auto texel = [&](int x, int y, int channel) {
        return float(rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(channel)]);
    };
    for (int y = 0; y < level.height; ++y) {
        const Tap& v = down[size_t(y)];
        for (int x = 0; x < level.width; ++x) {
            const Tap& u = across[size_t(x)];
            uint8_t* out = &level.rgba[(size_t(y) * size_t(level.width) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c) {
                const float top =
                    texel(u.near, v.near, c) * (1 - u.weight) + texel(u.far, v.near, c) * u.weight;
                const float bottom =
                    texel(u.near, v.far, c) * (1 - u.weight) + texel(u.far, v.far, c) * u.weight;
                // The weights add up to 1, so the result stays within a byte.
                out[c] = uint8_t(std::lround(top * (1 - v.weight) + bottom * v.weight));
            }
        }
    }
    return level;
}

}  // namespace engine
