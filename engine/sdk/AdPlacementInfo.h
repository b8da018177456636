#pragma once

#include <string>

namespace engine {

// A placement as the ad-mediation SDK knows it: its name and the reward a watched video earns there.
struct AdPlacementInfo {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

}  // namespace engine
