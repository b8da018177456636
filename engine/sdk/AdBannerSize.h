#pragma once

#include <string>

namespace engine {

// A banner size as the ad-mediation SDK names it, in density-independent points.
struct AdBannerSize {
    std::string description;
    int width = 0;
    int height = 0;

    // The SDK's standard phone banner.
    static AdBannerSize Banner() { return {"BANNER", 320, 50}; }

    // The standard banner's height on the 1080-unit-wide portrait canvas: 50 points of a phone about
    // 360 points wide. Layouts keep this strip clear while a banner is up.
    static constexpr float kCanvasHeight = 150.0f;
};

}  // namespace engine
