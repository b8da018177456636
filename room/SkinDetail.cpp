/*
 * Translates between variant numbers and entries of a price list that may leave out the free
 * variant 0, and words a price for its buy button.
 */
#include "room/SkinDetail.h"

std::optional<int32_t> SkinDetail::PriceOf(int type) const {
    if (type < 0 || type >= kVariants) return std::nullopt;
    if (price.size() >= size_t(kVariants)) return price[size_t(type)];
    if (type == 0) return 0;
    // With prices 4000 and 9500, variant 2 reads entry 1 and costs 9500.
    size_t entry = size_t(type - 1);
    if (entry >= price.size()) return std::nullopt;
    return price[entry];
}

int SkinDetail::VariantOfPrice(size_t entry) const {
    return price.size() >= size_t(kVariants) ? int(entry) : int(entry) + 1;
}

std::string SkinDetail::PriceCaption(int32_t price, bool affordable) {
    if (price == 0) return "FREE";
    const std::string amount = "$" + std::to_string(price);
    return affordable ? amount : "NEED " + amount;
}
