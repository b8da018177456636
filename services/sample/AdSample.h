#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class LogDisplay;

namespace vornex {
class IInterstitialAds;
class IVideoAds;
}  // namespace vornex

// The sample panel's ad buttons: a rewarded video, the banner and the interstitial, straight through
// the kit's ad services, with what the services report written to the panel's log. It listens from
// its first frame until it is destroyed.
class AdSample : public engine::Component {
  public:
    void ShowVideoAds();
    void LoadBannerAds();
    void HideBanner();
    void ShowBanner();
    void LoadInterstitial();
    void ShowInterstitial();

    engine::Ref<LogDisplay> logger;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    using Subscription = uint64_t;

    void Subscribe();
    void Unsubscribe();
    vornex::IVideoAds* VideoAds() const;
    vornex::IInterstitialAds* Interstitial() const;
    void Info(const std::string& line) const;
    void Error(const std::string& line) const;

    void RewardedEvent(const std::string& placement, const std::string& reward, int amount) const;
    void RewardedClosedEvent() const;
    void RewardedShowFailedEvent(const std::string& error) const;
    void InterstitialShowFailedEvent(const std::string& error) const;
    void InterstitialShownEvent() const;
    void InterstitialClosedEvent() const;

    // The units listened to, held as the components they are, so a unit gone first is not touched.
    engine::Ref<engine::Component> videoUnit_;
    engine::Ref<engine::Component> interstitialUnit_;
    Subscription rewarded_ = 0, rewardedClosed_ = 0, rewardedFailed_ = 0;
    Subscription interstitialFailed_ = 0, interstitialShown_ = 0, interstitialClosed_ = 0;
};
