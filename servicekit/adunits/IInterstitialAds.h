/*
 * Lets game code ask for, show and follow interstitial ads without naming a provider. A caller
 * requests a load, then either polls readiness or listens for the ready event before showing, and
 * learns the outcome from event objects returned by reference. Both failure events carry one text.
 */
#pragma once

#include <string>

#include "servicekit/adunits/AdsContext.h"
#include "servicekit/core/Multicast.h"

namespace vornex {

// The interstitial service as the game asks for it.
class IInterstitialAds {
  public:
    using FailedEvent = Multicast<const std::string&>;

    virtual ~IInterstitialAds() = default;

    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void LogFullAds(const std::string& eventName) = 0;
    virtual AdsContext& Context() = 0;
    virtual FailedEvent& onInterstitialAdLoadFailedEvent() = 0;
    virtual FailedEvent& onInterstitialAdShowFailedEvent() = 0;
    virtual Multicast<>& onInterstitialAdShowSucceededEvent() = 0;
    virtual Multicast<>& onInterstitialAdReadyEvent() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual Multicast<>& onInterstitialAdClosedEvent() = 0;
};

}  // namespace vornex
