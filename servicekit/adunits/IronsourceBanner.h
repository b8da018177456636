#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sdk/AdMediation.h"
#include "servicekit/adunits/IBannerAds.h"
#include "servicekit/core/InjectServiceAttribute.h"

namespace vornex {

// The banner service over the ad-mediation SDK: loads the standard banner where it is asked, which the
// SDK puts on screen once it has loaded, and shows or hides it after. It logs every SDK callback and
// reports a banner shown when one has actually loaded, and a click.
class IronsourceBanner : public engine::Component, public IBannerAds {
  public:
    static InjectServiceAttribute InjectService() { return {}; }

    void LoadBanner(BannerPosition position) override;
    void HideBanner() override;
    void ShowBanner() override;

    std::string EVENT_BANNER_ADS_SHOW = "bannerads_show";
    std::string EVENT_BANNER_CLICK = "bannerads_click";

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    using Listener = uint64_t;
    struct Subscriptions {
        Listener loaded = 0, loadFailed = 0, clicked = 0, presented = 0, dismissed = 0, left = 0;
    };

    engine::AdMediation& Sdk();
    void Subscribe();
    void Unsubscribe();
    static void Report(const std::string& eventName);

    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const engine::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();

    std::shared_ptr<engine::AdMediation> sdk_;
    std::optional<Subscriptions> subscriptions_;
};

}  // namespace vornex
