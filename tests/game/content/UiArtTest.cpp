/*
 * Reads the raw RGBA bytes of the germ sprites to check that they share one alpha channel and
 * differ in colour.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/Texture.h"
#include "scene/art/UiArt.h"

namespace {

// The cast is unchecked, so the sprite must carry an engine::Texture. The reference is good only
// while something, here the sprite, keeps that texture alive.
const std::vector<uint8_t>& Pixels(const engine::Sprite& sprite) {
    return std::static_pointer_cast<const engine::Texture>(sprite.payload)->pixels();
}

// Takes every fourth byte from `channel` on; 3 picks alpha.
std::vector<uint8_t> Channel(const std::vector<uint8_t>& rgba, size_t channel) {
    std::vector<uint8_t> out;
    for (size_t i = channel; i < rgba.size(); i += 4)
        out.push_back(rgba[i]);
    return out;
}

}  // namespace

TEST(UiArt, EveryGermIsOneShapeInAColourOfItsOwn) {
    const UiArt art;
    ASSERT_EQ(art.Viruses().size(), 6u);
    const std::vector<uint8_t> shape = Channel(Pixels(art.Viruses().front()), 3);
    const size_t side = size_t(art.Viruses().front().size.x);
    ASSERT_EQ(shape.size(), side * side);
    // Solid in the middle, clear in the corners.
    EXPECT_EQ(shape[(side / 2) * side + side / 2], 255);
    EXPECT_EQ(shape[0], 0);
    EXPECT_EQ(shape[side * side - 1], 0);
    std::set<std::vector<uint8_t>> colours;
    for (const engine::Sprite& germ : art.Viruses()) {
        EXPECT_EQ(Channel(Pixels(germ), 3), shape) << germ.name;
        // The first pixel is a clear corner, so the germ's colour has to be stored under
        // transparent pixels too.
        colours.insert({Pixels(germ)[0], Pixels(germ)[1], Pixels(germ)[2]});
    }
    EXPECT_EQ(colours.size(), art.Viruses().size());
}
