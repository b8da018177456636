#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/sdk/AdBannerPosition.h"
#include "engine/sdk/AdBannerSize.h"
#include "engine/sdk/AdError.h"
#include "engine/sdk/AdPlacementInfo.h"

namespace engine {

// An ad-mediation SDK as the game sees it: started once with an app key, it keeps a rewarded video
// loaded by itself and says when one is available, shows it full screen on request and reports each
// step of the show through the events below. An interstitial is loaded only when asked for, answered
// by ready or load failed, and used up by its show. A banner is loaded at a place on screen and shown
// by the SDK as soon as it has loaded; it stays until hidden or destroyed.
//
// Every event is raised on the main thread from Advance, never from inside the call that caused it,
// so a caller is never re-entered. During one watched video the order is opened, started, ended,
// rewarded, closed; a video closed early raises closed without ended or rewarded. A show with
// nothing loaded raises showFailed only. An interstitial show raises opened and show succeeded at
// once and closed when the player closes it.
class AdMediation {
  public:
    // Ad units named to Init.
    static constexpr std::string_view kRewardedVideo = "rewardedVideo";
    static constexpr std::string_view kInterstitial = "interstitial";
    static constexpr std::string_view kOfferwall = "offerwall";
    static constexpr std::string_view kBanner = "banner";

    // Error codes of showFailed.
    static constexpr int kErrorNotInitialised = 508;
    static constexpr int kErrorNoAdsToShow = 509;
    static constexpr int kErrorShowInProgress = 510;
    static constexpr int kErrorUnknownPlacement = 524;
    // Error code of a load that found no ad.
    static constexpr int kErrorNoFill = 509;
    static constexpr int kErrorBannerNoFill = 606;

    AdMediation() = default;
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // Start-up.
    virtual void SetConsent(bool granted) = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;

    // Rewarded video.
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placementName) const = 0;

    // Interstitial.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;

    // Banner. An empty placement name takes the default one.
    virtual void LoadBanner(const AdBannerSize& size, AdBannerPosition position,
                            const std::string& placementName) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // The main loop's pulse, once a frame with the real seconds since the last one: timers advance
    // and queued callbacks are raised here.
    virtual void Advance(double realSeconds) = 0;

    Event<> onRewardedVideoAdOpened;
    Event<> onRewardedVideoAdClosed;
    Event<bool> onRewardedVideoAvailabilityChanged;
    Event<> onRewardedVideoAdStarted;
    Event<> onRewardedVideoAdEnded;
    Event<AdPlacementInfo> onRewardedVideoAdRewarded;
    Event<AdError> onRewardedVideoAdShowFailed;
    Event<AdPlacementInfo> onRewardedVideoAdClicked;

    Event<> onInterstitialAdReady;
    Event<AdError> onInterstitialAdLoadFailed;
    Event<> onInterstitialAdShowSucceeded;
    Event<AdError> onInterstitialAdShowFailed;
    Event<> onInterstitialAdClicked;
    Event<> onInterstitialAdOpened;
    Event<> onInterstitialAdClosed;

    Event<> onBannerAdLoaded;
    Event<AdError> onBannerAdLoadFailed;
    Event<> onBannerAdClicked;
    Event<> onBannerAdScreenPresented;
    Event<> onBannerAdScreenDismissed;
    Event<> onBannerAdLeftApplication;
};

}  // namespace engine
