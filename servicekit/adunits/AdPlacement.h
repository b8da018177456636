#pragma once

#include <string>

namespace vornex {

// A placement and the reward a video watched there earns.
struct AdPlacement {
    std::string PlacementName;
    std::string RewardName;
    int RewardAmount = 0;
};

}  // namespace vornex
