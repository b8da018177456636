#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sdk/AdMediation.h"
#include "servicekit/adunits/AdsContext.h"
#include "servicekit/adunits/IVideoAds.h"
#include "servicekit/core/InjectServiceAttribute.h"

namespace vornex {

// The rewarded-video service over the ad-mediation SDK. It never asks for a video: the SDK keeps one
// loaded and says when that changes, which is what RewardedVideoAvailability repeats. It turns the
// SDK's callbacks into the kit's events (raised guarded) and reports each step to analytics with the
// five context parameters.
class IronSourceRewardedVideo : public engine::Component, public IVideoAds {
  public:
    static InjectServiceAttribute InjectService() { return {}; }

    void ShowRewardedVideo() override;
    void ShowRewardedVideo(const std::string& adPlacement) override;
    bool RewardedVideoAvailability() const override { return availability_; }
    void LogVideoAds(const std::string& eventName) override;
    AdsContext& Context() override { return m_context; }
    Multicast<>& onVideoAdsOpenedEvent() override { return opened_; }
    Multicast<>& onVideoAdsClosedEvent() override { return closed_; }
    RewardedEvent& onVideoAdRewardedEvent() override { return rewarded_; }
    FailedEvent& onVideoAdShowFailedEvent() override { return showFailed_; }
    std::optional<AdPlacement> GetPlacement(const std::string& placementName) override;

    std::optional<std::string> DynamicUserId;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    using Listener = uint64_t;
    struct Subscriptions {
        Listener opened = 0, closed = 0, availability = 0, started = 0, ended = 0, rewarded = 0, failed = 0,
                 clicked = 0;
    };

    engine::AdMediation& Sdk();
    void Subscribe();
    void Unsubscribe();
    void ReportNotReady();

    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const engine::AdPlacementInfo& placement);
    void RewardedVideoAdShowFailedEvent(const engine::AdError& error);
    void RewardedVideoAdClickedEvent(const engine::AdPlacementInfo& placement);

    AdsContext m_context;
    Multicast<> opened_;
    Multicast<> closed_;
    RewardedEvent rewarded_;
    FailedEvent showFailed_;
    bool availability_ = false;
    std::shared_ptr<engine::AdMediation> sdk_;
    std::optional<Subscriptions> subscriptions_;
};

}  // namespace vornex
