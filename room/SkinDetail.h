#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// One shop category as the shop screen shows it: the prices and, per variant, the buy button that
// covers the equip button until the variant is owned, and the equip button's label.
class SkinDetail {
  public:
    static constexpr int kVariants = 3;

    std::string name;
    // Three entries price variants 0, 1 and 2; fewer price variants from 1 on, and variant 0 is free.
    std::vector<int32_t> price;
    std::array<engine::Ref<engine::Text>, kVariants> equipText;
    std::array<engine::Ref<engine::Button>, kVariants> buySkin;
    std::array<engine::Ref<engine::Button>, kVariants> equipSkin;

    // What variant `type` costs: 0 for the free variant, none for a variant the list does not price.
    std::optional<int32_t> PriceOf(int type) const;
    // The variant whose buy button price entry `entry` belongs to.
    int VariantOfPrice(size_t entry) const;
    // The buy button's caption: the price, said to be out of reach in words when it is, not only by
    // the button's grey.
    static std::string PriceCaption(int32_t price, bool affordable);
};
