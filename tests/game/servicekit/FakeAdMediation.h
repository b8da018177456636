/*
 * Stands in for the ad SDK in the unit tests. Requests are appended to one list of strings in call
 * order, while the readiness and placement queries answer from fields or a fixed entry and leave
 * no trace in that list. SDK events come only from a test invoking the inherited event members, so
 * a show or load has no outcome until the test raises one. The listener counts let a test see
 * whether a unit has subscribed or let go.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdMediation.h"

// An ad SDK a test drives by hand: it records what it is asked and raises nothing by itself.
class FakeAdMediation : public engine::AdMediation {
  public:
    // Setting this raises no availability event; a test that wants the unit to hear of the change
    // must invoke the event too.
    bool available = false;
    // Whether a show takes the loaded video, as a real SDK's does.
    bool showConsumes = true;
    std::vector<std::string> calls;

    void SetConsent(bool granted) override { calls.push_back(granted ? "consent true" : "consent false"); }
    void SetAdaptersDebug(bool enabled) override { calls.push_back(enabled ? "debug on" : "debug off"); }
    // Key and units are joined by spaces: key "k" with units "a" and "b" is recorded as "init k a
    // b".
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override {
        std::string call = "init " + appKey;
        for (const std::string& unit : adUnits)
            call += " " + unit;
        calls.push_back(call);
    }
    void ValidateIntegration() override { calls.push_back("validate"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void ShouldTrackNetworkState(bool track) override {
        calls.push_back(track ? "track network" : "ignore network");
    }

    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo() override {
        calls.push_back("show");
        if (showConsumes) available = false;
    }
    void ShowRewardedVideo(const std::string& placementName) override {
        calls.push_back("show " + placementName);
        if (showConsumes) available = false;
    }
    // "Bribe" is the one placement known here; any other name gives nullopt, the case of a
    // placement the SDK doesn't have.
    std::optional<engine::AdPlacementInfo> GetPlacementInfo(const std::string& placementName) const override {
        if (placementName != "Bribe") return std::nullopt;
        return engine::AdPlacementInfo{"Bribe", "Money", 400};
    }
    // Unlike the rewarded video, showing an interstitial doesn't clear this flag.
    bool interstitialReady = false;

    void LoadInterstitial() override { calls.push_back("load interstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.push_back("show interstitial"); }
    void ShowInterstitial(const std::string& placementName) override {
        calls.push_back("show interstitial " + placementName);
    }
    // The placement is added with its leading space only when it is given, so a call without one
    // ends at the position, as in "load banner BANNER TOP".
    void LoadBanner(const engine::AdBannerSize& size, engine::AdBannerPosition position,
                    const std::string& placementName) override {
        calls.push_back("load banner " + size.description + " " +
                        std::string(engine::AdBannerPositionName(position)) +
                        (placementName.empty() ? "" : " " + placementName));
    }
    void DisplayBanner() override { calls.push_back("display banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void DestroyBanner() override { calls.push_back("destroy banner"); }

    void Advance(double /*realSeconds*/) override {}

    // Sums seven events, so a unit with one handler on each gives 7. A total can't tell a missing
    // handler from a doubled one elsewhere.
    size_t interstitialListenerCount() const {
        return onInterstitialAdReady.listenerCount() + onInterstitialAdLoadFailed.listenerCount() +
               onInterstitialAdShowSucceeded.listenerCount() + onInterstitialAdShowFailed.listenerCount() +
               onInterstitialAdClicked.listenerCount() + onInterstitialAdOpened.listenerCount() +
               onInterstitialAdClosed.listenerCount();
    }
    size_t bannerListenerCount() const {
        return onBannerAdLoaded.listenerCount() + onBannerAdLoadFailed.listenerCount() +
               onBannerAdClicked.listenerCount() + onBannerAdScreenPresented.listenerCount() +
               onBannerAdScreenDismissed.listenerCount() + onBannerAdLeftApplication.listenerCount();
    }

    // Covers the eight rewarded video events only; interstitial and banner listeners have their
    // own counts.
    size_t listenerCount() const {
        return onRewardedVideoAdOpened.listenerCount() + onRewardedVideoAdClosed.listenerCount() +
               onRewardedVideoAvailabilityChanged.listenerCount() + onRewardedVideoAdStarted.listenerCount() +
               onRewardedVideoAdEnded.listenerCount() + onRewardedVideoAdRewarded.listenerCount() +
               onRewardedVideoAdShowFailed.listenerCount() + onRewardedVideoAdClicked.listenerCount();
    }
};
