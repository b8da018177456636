/*
 * Drives ads from panel buttons and writes what comes back to a log. Each button call looks its
 * service up in the Bootstrap container afresh, while listening is set up once in Start and taken
 * down in OnDestroy. Subscribe keeps both the unit it listened to and the number each Add
 * returned, because Unsubscribe needs the pair to take the same handlers off again. Results of a
 * show arrive later through those handlers, not as return values, and end in Info or Error.
 */
#include "services/sample/AdSample.h"

#include "servicekit/adunits/IBannerAds.h"
#include "servicekit/adunits/IInterstitialAds.h"
#include "servicekit/adunits/IVideoAds.h"
#include "servicekit/core/Bootstrap.h"
#include "services/sample/LogDisplay.h"

namespace {

constexpr const char* kForgotContainer = " Do you forget attach Bootrap component to scene?";

// The ad interfaces are not declared as components, so this casts sideways through the object's
// real type. It gives null when that object is not a component.
template <class Interface>
engine::Component* AsComponent(Interface* service) {
    return dynamic_cast<engine::Component*>(service);
}

}  // namespace

// Services must be registered by the time this runs to be heard: one that is absent here is passed
// over, and nothing subscribes to it later.
void AdSample::Start() {
    Subscribe();
}

void AdSample::OnDestroy() {
    Unsubscribe();
}

vornex::IVideoAds* AdSample::VideoAds() const {
    return vornex::Bootstrap::GetService<vornex::IVideoAds>();
}

vornex::IInterstitialAds* AdSample::Interstitial() const {
    return vornex::Bootstrap::GetService<vornex::IInterstitialAds>();
}

// The video and interstitial services are handled apart, so either may be missing without costing
// the other its handlers. The handlers capture this, which ties their lifetime to the panel's.
void AdSample::Subscribe() {
    if (vornex::IVideoAds* video = VideoAds()) {
        videoUnit_ = AsComponent(video);
        rewarded_ = video->onVideoAdRewardedEvent().Add(
            [this](const std::string& placement, const std::string& reward, int amount) {
                RewardedEvent(placement, reward, amount);
            });
        rewardedClosed_ = video->onVideoAdsClosedEvent().Add([this] { RewardedClosedEvent(); });
        rewardedFailed_ = video->onVideoAdShowFailedEvent().Add(
            [this](const std::string& error) { RewardedShowFailedEvent(error); });
    }
    if (vornex::IInterstitialAds* interstitial = Interstitial()) {
        interstitialUnit_ = AsComponent(interstitial);
        interstitialFailed_ = interstitial->onInterstitialAdShowFailedEvent().Add(
            [this](const std::string& error) { InterstitialShowFailedEvent(error); });
        interstitialShown_ =
            interstitial->onInterstitialAdShowSucceededEvent().Add([this] { InterstitialShownEvent(); });
        interstitialClosed_ =
            interstitial->onInterstitialAdClosedEvent().Add([this] { InterstitialClosedEvent(); });
    }
}

// A handler left on a unit that outlives the panel would write into a destroyed log.
void AdSample::Unsubscribe() {
    // The stored unit is used, not a fresh lookup, since the numbers belong to the events of that
    // very unit. A unit that is gone gives null here, the cast of null stays null, and the removal
    // is skipped.
    if (auto* video = dynamic_cast<vornex::IVideoAds*>(videoUnit_.get())) {
        video->onVideoAdRewardedEvent().Remove(rewarded_);
        video->onVideoAdsClosedEvent().Remove(rewardedClosed_);
        video->onVideoAdShowFailedEvent().Remove(rewardedFailed_);
    }
    if (auto* interstitial = dynamic_cast<vornex::IInterstitialAds*>(interstitialUnit_.get())) {
        interstitial->onInterstitialAdShowFailedEvent().Remove(interstitialFailed_);
        interstitial->onInterstitialAdShowSucceededEvent().Remove(interstitialShown_);
        interstitial->onInterstitialAdClosedEvent().Remove(interstitialClosed_);
    }
    // With both refs cleared, a second call finds no unit and removes nothing.
    videoUnit_ = nullptr;
    interstitialUnit_ = nullptr;
}

void AdSample::ShowVideoAds() {
    vornex::IVideoAds* video = VideoAds();
    if (!video) {
        Error(std::string("[VideoAds]") + kForgotContainer);
        return;
    }
    // Availability is asked before showing so that a video that is not ready ends in a readable
    // error, separate from the missing-service case above.
    if (!video->RewardedVideoAvailability()) {
        Error(
            "[VideoAds] The video-ad service is not available: check the connection, the ad-mediation "
            "key and the mediation adapter.");
        return;
    }
    video->ShowRewardedVideo();
}

// A missing service is reported as an error here, and the info line is written only once there is
// a banner to load.
void AdSample::LoadBannerAds() {
    vornex::IBannerAds* banner = vornex::Bootstrap::GetService<vornex::IBannerAds>();
    if (!banner) {
        Error(std::string("[Banner]") + kForgotContainer);
        return;
    }
    Info("[Banner] Load banner and show");
    banner->LoadBanner(vornex::BannerPosition::BOTTOM);
}

// The log line records the press itself, so it appears even when there is no banner service and
// nothing is hidden.
void AdSample::HideBanner() {
    Info("[Banner] Hide banner");
    if (vornex::IBannerAds* banner = vornex::Bootstrap::GetService<vornex::IBannerAds>())
        banner->HideBanner();
}

void AdSample::ShowBanner() {
    if (vornex::IBannerAds* banner = vornex::Bootstrap::GetService<vornex::IBannerAds>())
        banner->ShowBanner();
}

void AdSample::LoadInterstitial() {
    Info("[Interstitial] Load Interstitial...");
    if (vornex::IInterstitialAds* interstitial = Interstitial()) interstitial->LoadInterstitial();
}

void AdSample::ShowInterstitial() {
    Info("[Interstitial] Show Interstitial..");
    if (vornex::IInterstitialAds* interstitial = Interstitial()) interstitial->ShowInterstitial();
}

// Without a log attached the line is dropped, so the ad calls work with or without one.
void AdSample::Info(const std::string& line) const {
    if (LogDisplay* log = logger.get()) log->Log(line, "INFO");
}

void AdSample::Error(const std::string& line) const {
    if (LogDisplay* log = logger.get()) log->LogError(line);
}

// For placement "menu", reward "coin" and amount 5 the line reads "[VideoAd RewardedEvent]
// placement: menu reward: coin amount 5". It only reports; no reward is granted here.
void AdSample::RewardedEvent(const std::string& placement, const std::string& reward, int amount) const {
    Info("[VideoAd RewardedEvent] placement: " + placement + " reward: " + reward + " amount " +
         std::to_string(amount));
}

void AdSample::RewardedClosedEvent() const {
    Info("[VideoAds] Closed Event");
}

void AdSample::RewardedShowFailedEvent(const std::string& error) const {
    Error("[VideoAds] Video Ad Show Failed.\nError: " + error);
}

void AdSample::InterstitialShowFailedEvent(const std::string& error) const {
    Error("[Interstitial] Ad Show Failed.\nError: " + error);
}

void AdSample::InterstitialShownEvent() const {
    Info("[Interstitial] Ad Show Successed");
}

void AdSample::InterstitialClosedEvent() const {
    Info("[Interstitial] Ad Closed");
}
