#pragma once

#include <string>
#include <string_view>

namespace engine {
class Resources;
}

// The cross-promotion server's base address, from the "CrossPromotion" asset ({"server": "https://…"}).
// The shipped asset leaves it empty: then no request is ever made and the "More games" button stays
// hidden. Anything but a plain https address counts as empty, with a warning.
class CrossPromoSetting {
  public:
    static constexpr std::string_view kAssetName = "CrossPromotion";
    static constexpr std::string_view kPath = "/crosspromotion/serve_ads_video.php";

    // `urlAds`: the base address followed by kPath, or empty when cross-promotion is off.
    static std::string Endpoint(engine::Resources& resources);
};
