#pragma once

#include <optional>
#include <string>

#include "servicekit/adunits/AdPlacement.h"
#include "servicekit/adunits/AdsContext.h"
#include "servicekit/core/Multicast.h"

namespace vornex {

// The rewarded-video service as the game asks for it.
class IVideoAds {
  public:
    using RewardedEvent = Multicast<const std::string&, const std::string&, int>;
    using FailedEvent = Multicast<const std::string&>;

    virtual ~IVideoAds() = default;

    virtual void ShowRewardedVideo() = 0;
    virtual void ShowRewardedVideo(const std::string& adPlacement) = 0;
    virtual bool RewardedVideoAvailability() const = 0;
    virtual void LogVideoAds(const std::string& eventName) = 0;
    virtual AdsContext& Context() = 0;
    virtual Multicast<>& onVideoAdsOpenedEvent() = 0;
    virtual Multicast<>& onVideoAdsClosedEvent() = 0;
    // Placement name, reward name, reward amount.
    virtual RewardedEvent& onVideoAdRewardedEvent() = 0;
    // The SDK's description of what went wrong.
    virtual FailedEvent& onVideoAdShowFailedEvent() = 0;
    virtual std::optional<AdPlacement> GetPlacement(const std::string& placementName) = 0;
};

}  // namespace vornex
