#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/AdPlacementInfo.h"

namespace engine {

// How the local ad-mediation stand-in behaves, read from its configuration asset (a JSON object):
//
//   {
//     "fill": 0.9,                 chance that a load attempt finds a video, 0..1
//     "loadDelaySeconds": 3,       from start-up, or from the end of a show, to the next load attempt
//     "retryDelaySeconds": 10,     after an attempt that found nothing
//     "videoSeconds": 15,          length of the video
//     "endCardSeconds": 2,         how long the end card stays before closing itself; 0 waits for Close
//     "interstitialFill": 0.8,     chance that an asked-for interstitial loads, 0..1
//     "interstitialLoadDelaySeconds": 4,  from the ask to the answer, ready or failed
//     "interstitialCloseAfterSeconds": 5, how long an interstitial stays before it may be closed
//     "bannerFill": 0.95,          chance that a banner load finds one; a miss tries again later
//     "bannerLoadDelaySeconds": 2, from the ask, or a miss, to the next banner attempt
//     "developmentFill": "normal", "always" or "never": development builds only, release ignores it
//     "seed": 1234,                optional: fixes the fill rolls
//     "placements": [ { "name": "DefaultRewardedVideo", "rewardName": "Coins", "rewardAmount": 1 } ]
//   }
//
// Every member is optional. The asset is outside data: values out of range are clamped to the limits
// below and anything of the wrong kind keeps its default, each with a warning.
struct LocalAdSettings {
    enum class DevelopmentFill { Normal, Always, Never };

    static constexpr double kMaxDelaySeconds = 600;
    static constexpr double kMinRetrySeconds = 0.5;
    static constexpr double kMinVideoSeconds = 1;
    static constexpr double kMaxVideoSeconds = 300;
    static constexpr double kMaxEndCardSeconds = 60;
    static constexpr double kMaxCloseAfterSeconds = 30;
    static constexpr std::size_t kMaxPlacements = 32;
    static constexpr std::size_t kMaxNameLength = 64;
    static constexpr int kMaxRewardAmount = 1000000;
    static constexpr std::string_view kDefaultPlacement = "DefaultRewardedVideo";

    double fill = 1.0;
    double loadDelaySeconds = 3.0;
    double retryDelaySeconds = 10.0;
    double videoSeconds = 15.0;
    double endCardSeconds = 2.0;
    // An interstitial now and then rather than always there, a banner nearly always: the feel of a
    // free game, not a wall of ads.
    double interstitialFill = 0.8;
    double interstitialLoadDelaySeconds = 4.0;
    double interstitialCloseAfterSeconds = 5.0;
    double bannerFill = 0.95;
    double bannerLoadDelaySeconds = 2.0;
    DevelopmentFill developmentFill = DevelopmentFill::Normal;
    std::optional<unsigned long long> seed;
    std::vector<AdPlacementInfo> placements{{std::string(kDefaultPlacement), "Reward", 1}};

    // Defaults for whatever is missing or unusable; nothing when the text is not a JSON object at all.
    static std::optional<LocalAdSettings> FromJson(std::string_view text);

    // An empty name asks for the first placement.
    const AdPlacementInfo* FindPlacement(std::string_view name) const;
};

}  // namespace engine
