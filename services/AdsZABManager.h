#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The one place the game asks for ads. It keeps no ad logic of its own: it finds the kit's rewarded,
// interstitial and banner services through the container on every call and adds what the game
// needs on top of them: a rewarded video with an earned and a cancelled callback, the check whether
// one can be offered at all, an interstitial on every third result screen, the bottom banner, and
// the beat music held silent while a full-screen ad is up.
//
// Each request's callbacks run at most once between them: the earned one when the video's reward
// arrives, the cancelled one when the show fails. A video closed before its reward runs neither.
class AdsZABManager : public engine::Component {
  public:
    // Whether a rewarded video can be offered now. When not, the services are asked to get one ready.
    bool CheckRewardedVideo();
    // Shows a rewarded video when one is available; otherwise nothing happens and neither callback
    // ever runs for this request. A new request replaces the callbacks of the one before.
    void ShowRewardedVideo(std::function<void()> earned, std::function<void()> canceled);
    // Counts an arrival at the result screen; every third asks for an interstitial.
    void Showintersitial();
    void ShowBanner();
    void HideBanner();

    int counterIntersitial() const { return counterIntersitial_; }
    // Whether an ad on screen is holding the beat tracks silent.
    bool beatsMutedForAd() const { return beatsMuted_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // Where a handler went on, so it comes off the same service.
    struct Subscription {
        bool isComponent = false;
        engine::Ref<engine::Component> component;
        const void* service = nullptr;  // compared, never followed
        uint64_t first = 0, second = 0, third = 0;
    };

    void LoadVideoAds();
    void LoadIntersitital();
    void _LoadIntersitial();
    void LoadBanner();
    void _ShowInterstitialAds();

    void VideoAdRewardedEvent(const std::string& placement, const std::string& reward, int amount);
    void VideoAdsClosedEvent();
    void VideoAdsFailedEvent(const std::string& error);
    void IntersitialSuccess();
    void IntersitialFailed(const std::string& error);
    void IntersitialClosed();

    template <class Service>
    static Subscription SubscriptionOn(Service* service);
    void UnsubscribeVideo();
    void UnsubscribeInterstitial();
    void SilenceBeats();
    void RestoreBeats();

    std::function<void()> actionEarnReward;
    std::function<void()> actionCancelReward;
    int counterIntersitial_ = 0;
    bool beatsMuted_ = false;
    std::optional<Subscription> videoHandlers_;
    std::optional<Subscription> interstitialHandlers_;
};
