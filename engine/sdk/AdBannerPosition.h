#pragma once

#include <string_view>

namespace engine {

// Where the ad-mediation SDK puts a banner; the numbers are the SDK's own.
enum class AdBannerPosition { Top = 1, Bottom = 2 };

constexpr std::string_view AdBannerPositionName(AdBannerPosition position) {
    return position == AdBannerPosition::Top ? "TOP" : "BOTTOM";
}

}  // namespace engine
