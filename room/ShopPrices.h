#pragma once

#include <cstdint>
#include <vector>

// What the shop asks for each variant, by category: three prices for the doctor's accessory (none is
// owned at first), two for every other category, whose variant 0 comes with the room.
//
// A correct verdict pays 100 to 199 and a stage has 6 to 15 people, so a stage brings in roughly
// 900 to 2000, and the six vaccines want 17 600 between them. The cheapest things (the first
// accessory, a poster) are in reach after two or three stages; the second variants cost about two
// and a half times the first, and the surfaces, which change the whole room, cost the most, so the
// last of them takes eight or nine stages of saving. The whole shop is about 121 000: a long game.
class ShopPrices {
  public:
    ShopPrices() = delete;

    static const std::vector<int32_t>& For(int category);
};
