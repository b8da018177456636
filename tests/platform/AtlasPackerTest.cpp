#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/AtlasPacker.h"

using namespace engine;

namespace {

AtlasPacker::Options Small() {
    AtlasPacker::Options options;
    options.width = 128;
    options.heightStep = 64;
    options.tallest = 128;
    options.maxPages = 2;
    options.padding = 8;
    options.alignment = 8;
    return options;
}

// The slot with its margin, as the room it takes on its page.
struct Room {
    int page, x0, y0, x1, y1;
};

Room RoomOf(const AtlasPacker::Slot& s, int padding) {
    return {s.page, s.x - padding, s.y - padding, s.x + s.width + padding, s.y + s.height + padding};
}

bool Overlap(const Room& a, const Room& b) {
    return a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

TEST(AtlasPackerTest, SlotsKeepTheirMarginsApartOnAlignedTexels) {
    AtlasPacker::Options options;
    options.width = 512;
    options.heightStep = 64;
    options.tallest = 1024;
    AtlasPacker packer(options);
    const int sizes[][2] = {{64, 64}, {128, 128}, {48, 48}, {96, 96}, {8, 8},   {64, 32},
                            {32, 64}, {128, 48},  {96, 96}, {48, 48}, {64, 64}, {200, 24}};
    std::vector<AtlasPacker::Slot> slots;
    for (const auto& size : sizes) {
        const auto slot = packer.Place(size[0], size[1]);
        ASSERT_TRUE(slot) << size[0] << "x" << size[1];
        EXPECT_EQ(slot->width, size[0]);
        EXPECT_EQ(slot->height, size[1]);
        EXPECT_EQ(slot->x % 8, 0);
        EXPECT_EQ(slot->y % 8, 0);
        const Room room = RoomOf(*slot, options.padding);
        EXPECT_GE(room.x0, 0);
        EXPECT_GE(room.y0, 0);
        EXPECT_LE(room.x1, packer.width());
        EXPECT_LE(room.y1, packer.height(slot->page));
        for (const AtlasPacker::Slot& other : slots)
            EXPECT_FALSE(Overlap(room, RoomOf(other, options.padding))) << size[0] << "x" << size[1];
        slots.push_back(*slot);
    }
    // They all fit on the first page, which grew only to the step above the lowest margin.
    EXPECT_EQ(packer.pageCount(), 1);
    int bottom = 0;
    for (const AtlasPacker::Slot& slot : slots)
        bottom = std::max(bottom, RoomOf(slot, options.padding).y1);
    EXPECT_EQ(packer.height(0), (bottom + 63) / 64 * 64);
}

TEST(AtlasPackerTest, FullPagesGrowThenOpenAnotherThenRefuse) {
    // A 48-texel picture takes 64 with its margins: two to a row of a page 128 wide, four once the
    // page has grown from one row to two.
    AtlasPacker packer(Small());
    for (int i = 0; i < 8; ++i) {
        const auto slot = packer.Place(48, 48);
        ASSERT_TRUE(slot) << i;
        EXPECT_EQ(slot->page, i < 4 ? 0 : 1) << i;
        EXPECT_EQ(packer.height(slot->page), i % 4 < 2 ? 64 : 128) << i;
    }
    EXPECT_FALSE(packer.Place(48, 48));  // every page full: the caller keeps its own texture
    // The largest picture is a page less its margins.
    AtlasPacker fresh(Small());
    EXPECT_FALSE(fresh.Place(120, 8));
    EXPECT_TRUE(fresh.Place(112, 112));
}

TEST(AtlasPackerTest, FreedRoomGoesToTheNextPictureOfItsSize) {
    AtlasPacker packer(Small());
    std::vector<AtlasPacker::Slot> slots;
    for (int i = 0; i < 8; ++i)
        slots.push_back(*packer.Place(48, 48));
    packer.Free(slots[5]);
    EXPECT_FALSE(packer.Place(40, 40));  // a picture of another size does not take it
    const auto again = packer.Place(48, 48);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, slots[5]);
    EXPECT_FALSE(packer.Place(48, 48));
}
