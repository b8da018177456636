/*
 * Connects the SDK's banner callbacks to this unit's handlers between Start and OnDestroy, and
 * passes load, show and hide requests straight to the SDK. Requests and outcomes are separate
 * paths: LoadBanner returns nothing about success, which arrives later through the loaded or
 * load-failed handler. Handlers write to the development log, and two of them also send an
 * analytics event through Report.
 */
#include "servicekit/adunits/IronsourceBanner.h"

#include "engine/runtime/World.h"
#include "engine/sdk/AdMediationService.h"
#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/core/Bootstrap.h"
#include "servicekit/core/Development.h"

namespace vornex {

// Fetched on first use and then kept. Holding the shared pointer keeps the SDK object alive for as
// long as this unit, so the listeners can still be removed in OnDestroy.
engine::AdMediation& IronsourceBanner::Sdk() {
    if (!sdk_) sdk_ = world().Get<engine::AdMediationService>().shared();
    return *sdk_;
}

void IronsourceBanner::Start() {
    Subscribe();
}

// Gone with the unit: a handler left on the SDK would call into a destroyed object.
void IronsourceBanner::OnDestroy() {
    Unsubscribe();
}

// Each lambda captures this, so the ids returned here must be kept: they are the only handle
// Unsubscribe has for taking the handlers off again.
void IronsourceBanner::Subscribe() {
    engine::AdMediation& sdk = Sdk();
    Subscriptions s;
    s.loaded = sdk.onBannerAdLoaded.AddListener([this] { BannerAdLoadedEvent(); });
    s.loadFailed = sdk.onBannerAdLoadFailed.AddListener(
        [this](const engine::AdError& error) { BannerAdLoadFailedEvent(error); });
    s.clicked = sdk.onBannerAdClicked.AddListener([this] { BannerAdClickedEvent(); });
    s.presented = sdk.onBannerAdScreenPresented.AddListener([this] { BannerAdScreenPresentedEvent(); });
    s.dismissed = sdk.onBannerAdScreenDismissed.AddListener([this] { BannerAdScreenDismissedEvent(); });
    s.left = sdk.onBannerAdLeftApplication.AddListener([this] { BannerAdLeftApplicationEvent(); });
    subscriptions_ = s;
}

void IronsourceBanner::Unsubscribe() {
    // Covers a unit destroyed before Start ran, and a second call. It reads sdk_ directly rather
    // than through Sdk(), so tearing down never fetches the SDK anew.
    if (!subscriptions_ || !sdk_) return;
    engine::AdMediation& sdk = *sdk_;
    const Subscriptions& s = *subscriptions_;
    sdk.onBannerAdLoaded.RemoveListener(s.loaded);
    sdk.onBannerAdLoadFailed.RemoveListener(s.loadFailed);
    sdk.onBannerAdClicked.RemoveListener(s.clicked);
    sdk.onBannerAdScreenPresented.RemoveListener(s.presented);
    sdk.onBannerAdScreenDismissed.RemoveListener(s.dismissed);
    sdk.onBannerAdLeftApplication.RemoveListener(s.left);
    // Ends the life of the ids, and of the reference s; an empty value is what marks the unit as
    // not subscribed.
    subscriptions_.reset();
}

void IronsourceBanner::LoadBanner(BannerPosition position) {
    Development::Log("LoadBanner " + std::string(BannerPositionName(position)), LogType::Log);
    // The position crosses by its number alone, so both enums must give the same place the same
    // value; reordering one would move banners without a compile error.
    Sdk().LoadBanner(engine::AdBannerSize::Banner(), static_cast<engine::AdBannerPosition>(int(position)),
                     std::string());
}

void IronsourceBanner::HideBanner() {
    Sdk().HideBanner();
}

void IronsourceBanner::ShowBanner() {
    Sdk().DisplayBanner();
}

// The sink is looked up anew for each event, so one registered later is picked up; with none, the
// event is dropped silently.
void IronsourceBanner::Report(const std::string& eventName) {
    if (IAnalytics* analytics = Bootstrap::GetService<IAnalytics>()) analytics->LogEvent(eventName);
}

// Reported here rather than when asked: a banner that never loads was never shown.
void IronsourceBanner::BannerAdLoadedEvent() {
    Development::Log("BannerAdLoadedEvent", LogType::Log);
    Report(EVENT_BANNER_ADS_SHOW);
}

// A failure goes to the development log only: no analytics event, and no retry from here.
void IronsourceBanner::BannerAdLoadFailedEvent(const engine::AdError& error) {
    Development::Log("BannerAdLoadFailedEvent " + error.description, LogType::Log);
}

void IronsourceBanner::BannerAdClickedEvent() {
    Development::Log("BannerAdClickedEvent", LogType::Log);
    Report(EVENT_BANNER_CLICK);
}

// The page a click opens: the click itself was already reported.
void IronsourceBanner::BannerAdScreenPresentedEvent() {
    Development::Log("BannerAdScreenPresentedEvent", LogType::Log);
}

void IronsourceBanner::BannerAdScreenDismissedEvent() {
    Development::Log("BannerAdScreenDismissedEvent", LogType::Log);
}

void IronsourceBanner::BannerAdLeftApplicationEvent() {
    Development::Log("BannerAdLeftApplicationEvent", LogType::Log);
}

}  // namespace vornex
