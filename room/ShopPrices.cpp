#include "room/ShopPrices.h"

#include <array>
#include <cstddef>

namespace {

const std::array<std::vector<int32_t>, 11> kPrices = {{
    {1200, 2800, 6500},  // accessory
    {4000, 9500},        // bed
    {3000, 7000},        // table
    {1800, 4500},        // object on the table
    {1500, 4000},        // poster
    {3500, 8000},        // cabinet
    {2200, 5200},        // carpet
    {2500, 6000},        // lamp
    {5000, 11000},       // wallpaper
    {5500, 12000},       // floor
    {4500, 10000},       // ceiling
}};

const std::vector<int32_t> kNone;

}  // namespace

const std::vector<int32_t>& ShopPrices::For(int category) {
    return category >= 0 && size_t(category) < kPrices.size() ? kPrices[size_t(category)] : kNone;
}
