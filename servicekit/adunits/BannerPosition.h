#pragma once

#include <string_view>

namespace vornex {

// Where a banner goes; the values are the SDK's own.
enum class BannerPosition { TOP = 1, BOTTOM = 2 };

constexpr std::string_view BannerPositionName(BannerPosition position) {
    return position == BannerPosition::TOP ? "TOP" : "BOTTOM";
}

}  // namespace vornex
