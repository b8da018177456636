/*
 * Checks how MipChain::Halve makes the next smaller mip level from an RGBA picture: its size, its
 * averages, and its result when fed back in until one texel is left. The tests work out what to
 * expect from the same texel function that Picture fills the buffer with, and read results back
 * through At, so both helpers must agree on the byte order.
 */
#include "platform/sdl/MipChain.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Row by row with x running fastest, four bytes a texel. The cast wraps anything over 255, so
// `texel` has to stay within a byte.
std::vector<uint8_t> Picture(int width, int height, auto texel) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                rgba.push_back(uint8_t(texel(x, y, c)));
    return rgba;
}

uint8_t At(const MipChain::Level& level, int x, int y, int c) {
    return level.rgba[(size_t(y) * size_t(level.width) + size_t(x)) * 4 + size_t(c)];
}

TEST(MipChainTest, EachLevelIsSizedAsGlSizesIt) {
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    // Each side is halved rounding down but never below 1: 5x3 gives 2x1, and the 1 of 1x7 stays
    // 1.
    for (const Case& c :
         {Case{8, 8, 4, 4}, Case{5, 3, 2, 1}, Case{1, 7, 1, 3}, Case{96, 1, 48, 1}, Case{1, 1, 1, 1}}) {
        const std::vector<uint8_t> rgba(size_t(c.width) * size_t(c.height) * 4, 200);
        const MipChain::Level level = MipChain::Halve(rgba.data(), c.width, c.height);
        EXPECT_EQ(level.width, c.halfWidth) << c.width << "x" << c.height;
        EXPECT_EQ(level.height, c.halfHeight) << c.width << "x" << c.height;
        EXPECT_EQ(level.rgba.size(), size_t(c.halfWidth) * size_t(c.halfHeight) * 4);
    }
}

TEST(MipChainTest, EvenSidesAverageTheirTwoByTwoBlocks) {
    auto texel = [](int x, int y, int c) { return (x * 37 + y * 91 + c * 53) % 256; };
    const std::vector<uint8_t> rgba = Picture(6, 4, texel);
    const MipChain::Level level = MipChain::Halve(rgba.data(), 6, 4);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = texel(2 * x, 2 * y, c) + texel(2 * x + 1, 2 * y, c) +
                                texel(2 * x, 2 * y + 1, c) + texel(2 * x + 1, 2 * y + 1, c);
                // Texel (0,0) of channel 0 averages 0, 37, 91 and 128: 256 / 4 = 64. Half a step
                // of tolerance accepts either rounding of a tie.
                EXPECT_NEAR(At(level, x, y, c), sum / 4.0, 0.5) << x << "," << y << " channel " << c;
            }
}

TEST(MipChainTest, AFlatPictureStaysFlatDownToOneTexel) {
    auto texel = [](int, int, int c) { return 40 + 60 * c; };
    std::vector<uint8_t> pixels = Picture(13, 6, texel);
    // The sizes run 13x6, 6x3, 3x1, 1x1, so odd sides are met on the way.
    MipChain::Level level{13, 6, pixels};
    while (level.width > 1 || level.height > 1) {
        level = MipChain::Halve(level.rgba.data(), level.width, level.height);
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(At(level, x, y, c), texel(x, y, c)) << level.width << "x" << level.height;
    }
}

}  // namespace
