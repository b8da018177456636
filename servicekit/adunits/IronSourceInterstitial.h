#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sdk/AdMediation.h"
#include "servicekit/adunits/AdsContext.h"
#include "servicekit/adunits/IInterstitialAds.h"
#include "servicekit/core/InjectServiceAttribute.h"

namespace vornex {

// The interstitial service over the ad-mediation SDK: loads and shows on request, turns the SDK's
// callbacks into the kit's events (raised guarded) and reports each step under the FullAdsTypes names
// with the context parameters. It listens to the SDK only while enabled.
//
// A load that fails is asked again after a pause that doubles with each miss up to a ceiling, so a
// game that was offline at start still gets its interstitials once the network is back; a ready
// interstitial or a disable ends the retries.
class IronSourceInterstitial : public engine::Component, public IInterstitialAds {
  public:
    static constexpr double kFirstRetrySeconds = 5;
    static constexpr double kLongestRetrySeconds = 80;

    static InjectServiceAttribute InjectService() { return {}; }

    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;
    void LogFullAds(const std::string& eventName) override;
    AdsContext& Context() override { return m_context; }
    FailedEvent& onInterstitialAdLoadFailedEvent() override { return loadFailed_; }
    FailedEvent& onInterstitialAdShowFailedEvent() override { return showFailed_; }
    Multicast<>& onInterstitialAdShowSucceededEvent() override { return showSucceeded_; }
    Multicast<>& onInterstitialAdReadyEvent() override { return ready_; }
    bool IsInterstitialReady() const override;
    Multicast<>& onInterstitialAdClosedEvent() override { return closed_; }

    // Declared for subscribers of the SDK's own shape; this unit raises neither.
    Multicast<> onInterstitialAdClickedEvent;
    Multicast<> onInterstitialAdOpenedEvent;

    // Seconds to the next load after a miss, while one is due.
    std::optional<double> retryIn() const { return retryIn_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    using Listener = uint64_t;
    struct Subscriptions {
        Listener ready = 0, loadFailed = 0, showSucceeded = 0, showFailed = 0, clicked = 0, opened = 0,
                 closed = 0;
    };

    engine::AdMediation& Sdk() const;
    void Subscribe();
    void Unsubscribe();

    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const engine::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const engine::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();

    AdsContext m_context;
    Multicast<const std::string&> loadFailed_;
    Multicast<const std::string&> showFailed_;
    Multicast<> showSucceeded_;
    Multicast<> ready_;
    Multicast<> closed_;
    mutable std::shared_ptr<engine::AdMediation> sdk_;
    std::optional<Subscriptions> subscriptions_;
    std::optional<double> retryIn_;
    double nextRetry_ = kFirstRetrySeconds;
};

}  // namespace vornex
