#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "servicekit/adunits/IBannerAds.h"
#include "servicekit/adunits/IInterstitialAds.h"
#include "servicekit/adunits/IVideoAds.h"
#include "servicekit/core/InjectServiceAttribute.h"

// Ad services a test drives by hand: each records what it is asked, in one shared list of calls.
class FakeVideoAds : public engine::Component, public vornex::IVideoAds {
  public:
    static vornex::InjectServiceAttribute InjectService() { return {}; }

    // Set by the test; showing a video does not change it.
    bool available = false;
    int shows = 0;

    // Both overloads add to one counter, so the placement asked for is not kept.
    void ShowRewardedVideo() override { ++shows; }
    void ShowRewardedVideo(const std::string& /*adPlacement*/) override { ++shows; }
    bool RewardedVideoAvailability() const override { return available; }
    void LogVideoAds(const std::string& /*eventName*/) override {}
    vornex::AdsContext& Context() override { return context_; }
    vornex::Multicast<>& onVideoAdsOpenedEvent() override { return opened; }
    vornex::Multicast<>& onVideoAdsClosedEvent() override { return closed; }
    RewardedEvent& onVideoAdRewardedEvent() override { return rewarded; }
    FailedEvent& onVideoAdShowFailedEvent() override { return failed; }
    // Knows no placements, so callers get nullopt whatever the name.
    std::optional<vornex::AdPlacement> GetPlacement(const std::string& /*name*/) override {
        return std::nullopt;
    }

    // Raises the reward event alone. A test that needs the video to open or close invokes those
    // events itself, in the order it wants.
    void Reward() { rewarded.SafeInvoke("DefaultRewardedVideo", "Money", 1); }

    vornex::Multicast<> opened;
    vornex::Multicast<> closed;
    RewardedEvent rewarded;
    FailedEvent failed;

  private:
    vornex::AdsContext context_;
};

class FakeInterstitial : public engine::Component, public vornex::IInterstitialAds {
  public:
    static vornex::InjectServiceAttribute InjectService() { return {}; }

    // Loading does not set this; the test does, and raises readyEvent itself if the game should
    // hear of it.
    bool ready = false;
    std::vector<std::string> calls;

    void LoadInterstitial() override { calls.push_back("load"); }
    void ShowInterstitial() override { calls.push_back("show"); }
    // The placement goes into the entry, which keeps these calls apart from plain shows.
    void ShowInterstitial(const std::string& placementName) override {
        calls.push_back("show " + placementName);
    }
    void LogFullAds(const std::string& /*eventName*/) override {}
    vornex::AdsContext& Context() override { return context_; }
    FailedEvent& onInterstitialAdLoadFailedEvent() override { return loadFailed; }
    FailedEvent& onInterstitialAdShowFailedEvent() override { return showFailed; }
    vornex::Multicast<>& onInterstitialAdShowSucceededEvent() override { return shown; }
    vornex::Multicast<>& onInterstitialAdReadyEvent() override { return readyEvent; }
    bool IsInterstitialReady() const override { return ready; }
    vornex::Multicast<>& onInterstitialAdClosedEvent() override { return closed; }

    // Counts exact matches only: after a load, a show and a show with a placement, it returns 1.
    size_t shows() const {
        size_t count = 0;
        for (const std::string& call : calls)
            count += call == "show" ? 1 : 0;
        return count;
    }

    FailedEvent loadFailed;
    FailedEvent showFailed;
    vornex::Multicast<> shown;
    vornex::Multicast<> readyEvent;
    vornex::Multicast<> closed;

  private:
    vornex::AdsContext context_;
};

// Has no events or state to set, just the calls in the order they came, with the position's name
// added to a load.
class FakeBanner : public engine::Component, public vornex::IBannerAds {
  public:
    static vornex::InjectServiceAttribute InjectService() { return {}; }

    std::vector<std::string> calls;

    void LoadBanner(vornex::BannerPosition position) override {
        calls.push_back("load " + std::string(vornex::BannerPositionName(position)));
    }
    void HideBanner() override { calls.push_back("hide"); }
    void ShowBanner() override { calls.push_back("show"); }
};
