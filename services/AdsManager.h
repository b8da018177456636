#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

// The ads component the game used before the kit's services. The scene still carries it, but nothing
// calls it and no ad network feeds its handlers: every request does nothing. What it keeps working is
// its bookkeeping, should its handlers ever be wired: a close with a claimed reward runs the earned
// callback, a close without one the cancelled callback, and the game's audio pauses while an ad is up.
class AdsManager : public engine::Component {
  public:
    // Ad-unit identifiers, filled in where the scene is built.
    std::string APP_ID_ANDROID;
    std::string BANNER_ANDROID;
    std::string INTERSTITIAL_ANDROID;
    std::string REWARDED_VIDEO_ANDROID;
    std::string APP_ID_IOS;
    std::string BANNER_IOS;
    std::string INTERSTITIAL_IOS;
    std::string REWARDED_VIDEO_IOS;

    std::function<void()> actionEarnReward;
    std::function<void()> actionCancelReward;
    int intCount = 0;
    bool claimRewarded = false;
    bool closeRewarded = false;
    bool adsOpened = false;
    bool adsClosed = false;

    void RequestBanner() {}
    void ShowBanner() {}
    void HideBanner() {}
    void RequestInterstitial() {}
    void ShowInterstitial() {}
    bool IsLoadedInterstitial() const { return false; }
    void RequestRewardedVideo() {}
    void ShowRewardedVideo() {}
    // No network stands behind this component, so no video is ever ready.
    bool IsRewardedVideoReady() const { return false; }

    void HandleUserEarnedReward() { claimRewarded = true; }
    void HandleRewardedOnAdClosed();
    void HandleOnInterstitialAdClosed();
    void HandleOnAdLoaded();
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleOnAdFailedToLoad() {}
    void HandleRewardedAdLoaded() {}
    void HandleRewardedAdFailedToLoad() {}
    void HandleRewardedAdFailedToShow() {}
    void HandleRewardedAdOpening() {}

    // Pauses (true) or resumes (false) all of the game's audio.
    void DisableSoundForAds(bool isDisable);

  protected:
    void Update() override;
};
