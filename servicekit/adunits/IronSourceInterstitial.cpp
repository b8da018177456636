/*
 * Carries interstitial requests to the mediation SDK and brings its callbacks back as analytics
 * records and guarded events. Enabling attaches the listeners and disabling takes them off. A
 * failed load arms a countdown, which the per-frame update runs down before asking again; a ready
 * ad clears it and resets the pause. The kept SDK pointer and the listener handles have to stay
 * paired, since the handles mean something only to the SDK that issued them.
 */
#include "servicekit/adunits/IronSourceInterstitial.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdMediationService.h"
#include "servicekit/analytics/FullAdsTypes.h"
#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/core/Bootstrap.h"

namespace vornex {

engine::AdMediation& IronSourceInterstitial::Sdk() const {
    // Kept, so the handlers come off the very SDK they went on even if another is put in meanwhile.
    if (!sdk_) sdk_ = world().Get<engine::AdMediationService>().shared();
    return *sdk_;
}

void IronSourceInterstitial::OnEnable() {
    Subscribe();
}

void IronSourceInterstitial::OnDisable() {
    Unsubscribe();
    // Only the pending countdown is dropped. The doubled pause in nextRetry_ survives, so a
    // failure after enabling again continues from the longer wait.
    retryIn_.reset();
}

void IronSourceInterstitial::Update() {
    if (!retryIn_) return;
    *retryIn_ -= world().time().unscaledDeltaTime;
    if (*retryIn_ > 0) return;
    // Cleared before the load because the failure handler arms a countdown only when none is
    // pending: a failure reported during the call would otherwise be ignored.
    retryIn_.reset();
    LoadInterstitial();
}

void IronSourceInterstitial::Subscribe() {
    // A second pass would register each handler twice and overwrite the first handles, which could
    // then no longer be removed.
    if (subscriptions_) return;
    engine::AdMediation& sdk = Sdk();
    Subscriptions s;
    s.ready = sdk.onInterstitialAdReady.AddListener([this] { InterstitialAdReadyEvent(); });
    s.loadFailed = sdk.onInterstitialAdLoadFailed.AddListener(
        [this](const engine::AdError& error) { InterstitialAdLoadFailedEvent(error); });
    s.showSucceeded =
        sdk.onInterstitialAdShowSucceeded.AddListener([this] { InterstitialAdShowSucceededEvent(); });
    s.showFailed = sdk.onInterstitialAdShowFailed.AddListener(
        [this](const engine::AdError& error) { InterstitialAdShowFailedEvent(error); });
    s.clicked = sdk.onInterstitialAdClicked.AddListener([this] { InterstitialAdClickedEvent(); });
    s.opened = sdk.onInterstitialAdOpened.AddListener([this] { InterstitialAdOpenedEvent(); });
    s.closed = sdk.onInterstitialAdClosed.AddListener([this] { InterstitialAdClosedEvent(); });
    subscriptions_ = s;
}

void IronSourceInterstitial::Unsubscribe() {
    // Reads sdk_ directly instead of calling Sdk(), so teardown never fetches a service just to
    // find nothing attached.
    if (!subscriptions_ || !sdk_) return;
    engine::AdMediation& sdk = *sdk_;
    const Subscriptions& s = *subscriptions_;
    sdk.onInterstitialAdReady.RemoveListener(s.ready);
    sdk.onInterstitialAdLoadFailed.RemoveListener(s.loadFailed);
    sdk.onInterstitialAdShowSucceeded.RemoveListener(s.showSucceeded);
    sdk.onInterstitialAdShowFailed.RemoveListener(s.showFailed);
    sdk.onInterstitialAdClicked.RemoveListener(s.clicked);
    sdk.onInterstitialAdOpened.RemoveListener(s.opened);
    sdk.onInterstitialAdClosed.RemoveListener(s.closed);
    subscriptions_.reset();
}

void IronSourceInterstitial::LoadInterstitial() {
    // Automatic retries come through here too, so each attempt leaves its own request record.
    LogFullAds(FullAdsTypes::EVENT_FULLADS_REQUEST);
    Sdk().LoadInterstitial();
}

void IronSourceInterstitial::ShowInterstitial() {
    Sdk().ShowInterstitial();
}

void IronSourceInterstitial::ShowInterstitial(const std::string& placementName) {
    Sdk().ShowInterstitial(placementName);
}

bool IronSourceInterstitial::IsInterstitialReady() const {
    return Sdk().IsInterstitialReady();
}

void IronSourceInterstitial::LogFullAds(const std::string& eventName) {
    IAnalytics* analytics = Bootstrap::GetService<IAnalytics>();
    // Without a provider the record is dropped with a warning and the ad flow carries on.
    if (!analytics) {
        engine::Log::Warning("Missing an analytics provider");
        return;
    }
    const AdsContext& context = m_context;
    analytics->LogEvent(eventName, {{AdsContext::SONG_ID, context.SongId()},
                                    {AdsContext::SONG_NAME, context.SongName()},
                                    {AdsContext::SCREEN, context.Screen()},
                                    {AdsContext::LEVEL, context.Level()}});
}

void IronSourceInterstitial::InterstitialAdReadyEvent() {
    retryIn_.reset();
    nextRetry_ = kFirstRetrySeconds;
    ready_.SafeInvoke();
    LogFullAds(FullAdsTypes::EVENT_FULLADS_REQUEST_SUCCESS);
}

void IronSourceInterstitial::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
    LogFullAds(FullAdsTypes::EVENT_FULLADS_REQUEST_FAILED);
    loadFailed_.SafeInvoke(error.description);
    // A countdown already running is left alone, so several failures within one pause double it
    // only once.
    if (retryIn_) return;
    retryIn_ = nextRetry_;
    // The pauses run 5, 10, 20, 40 and 80 seconds; the next doubling gives 160, which the cap
    // brings back to 80.
    nextRetry_ = std::min(nextRetry_ * 2, kLongestRetrySeconds);
}

void IronSourceInterstitial::InterstitialAdShowSucceededEvent() {
    showSucceeded_.SafeInvoke();
    LogFullAds(FullAdsTypes::EVENT_FULLADS_SHOW);
}

void IronSourceInterstitial::InterstitialAdShowFailedEvent(const engine::AdError& error) {
    // Having no ad to show is recorded apart from other failures, but subscribers get the error's
    // description either way.
    LogFullAds(error.code == engine::AdMediation::kErrorNoAdsToShow
                   ? FullAdsTypes::EVENT_FULLADS_SHOW_NOTREADY
                   : FullAdsTypes::EVENT_FULLADS_SHOW_FAILED);
    showFailed_.SafeInvoke(error.description);
}

void IronSourceInterstitial::InterstitialAdClickedEvent() {
    LogFullAds(FullAdsTypes::EVENT_FULLADS_CLICK);
}

// Deliberately no record here: the show is logged by the show-succeeded handler, and a second one
// would count it twice.
void IronSourceInterstitial::InterstitialAdOpenedEvent() {}

void IronSourceInterstitial::InterstitialAdClosedEvent() {
    LogFullAds(FullAdsTypes::EVENT_FULLADS_FINISH);
    // No load starts here; this class asks for one only on a LoadInterstitial call or a due retry.
    closed_.SafeInvoke();
}

}  // namespace vornex
