/*
 * Plays rewarded videos through the mediation SDK, records the steps in analytics and passes
 * opening, closing, rewards and show failures on to the game. Listeners go on at start and come
 * off at destruction, so disabling the component leaves them attached. Nothing here requests a
 * load: each show call asks the SDK whether a video is available at that moment and reports a
 * miss. A reward travels by its own callback, separate from those for the video's end and its
 * closing.
 */
#include "servicekit/adunits/IronSourceRewardedVideo.h"

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdMediationService.h"
#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/analytics/VideoAdsEventTypes.h"
#include "servicekit/core/Bootstrap.h"
#include "servicekit/core/Development.h"

namespace vornex {

namespace {
constexpr const char* kTag = "IronSourceRewardedVideo: ";
}  // namespace

engine::AdMediation& IronSourceRewardedVideo::Sdk() {
    // Kept, so the handlers come off the very SDK they went on even if another is put in meanwhile.
    if (!sdk_) sdk_ = world().Get<engine::AdMediationService>().shared();
    return *sdk_;
}

void IronSourceRewardedVideo::Start() {
    Sdk().ShouldTrackNetworkState(true);
    Subscribe();
}

void IronSourceRewardedVideo::OnDestroy() {
    Unsubscribe();
}

// Meant to run once per component, from Start. There is no guard as in the interstitial unit, and
// a second run would overwrite the handles and leave the first set of listeners attached.
void IronSourceRewardedVideo::Subscribe() {
    engine::AdMediation& sdk = Sdk();
    Subscriptions s;
    s.opened = sdk.onRewardedVideoAdOpened.AddListener([this] { RewardedVideoAdOpenedEvent(); });
    s.closed = sdk.onRewardedVideoAdClosed.AddListener([this] { RewardedVideoAdClosedEvent(); });
    s.availability = sdk.onRewardedVideoAvailabilityChanged.AddListener(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    s.started = sdk.onRewardedVideoAdStarted.AddListener([this] { RewardedVideoAdStartedEvent(); });
    s.ended = sdk.onRewardedVideoAdEnded.AddListener([this] { RewardedVideoAdEndedEvent(); });
    s.rewarded = sdk.onRewardedVideoAdRewarded.AddListener(
        [this](const engine::AdPlacementInfo& placement) { RewardedVideoAdRewardedEvent(placement); });
    s.failed = sdk.onRewardedVideoAdShowFailed.AddListener(
        [this](const engine::AdError& error) { RewardedVideoAdShowFailedEvent(error); });
    s.clicked = sdk.onRewardedVideoAdClicked.AddListener(
        [this](const engine::AdPlacementInfo& placement) { RewardedVideoAdClickedEvent(placement); });
    // Stored only after all listeners are on, so Unsubscribe finds either the full set of handles
    // or none.
    subscriptions_ = s;
}

void IronSourceRewardedVideo::Unsubscribe() {
    // If Start never ran there are no handles and nothing to undo, even when a show call has
    // already filled sdk_.
    if (!subscriptions_ || !sdk_) return;
    engine::AdMediation& sdk = *sdk_;
    const Subscriptions& s = *subscriptions_;
    sdk.onRewardedVideoAdOpened.RemoveListener(s.opened);
    sdk.onRewardedVideoAdClosed.RemoveListener(s.closed);
    sdk.onRewardedVideoAvailabilityChanged.RemoveListener(s.availability);
    sdk.onRewardedVideoAdStarted.RemoveListener(s.started);
    sdk.onRewardedVideoAdEnded.RemoveListener(s.ended);
    sdk.onRewardedVideoAdRewarded.RemoveListener(s.rewarded);
    sdk.onRewardedVideoAdShowFailed.RemoveListener(s.failed);
    sdk.onRewardedVideoAdClicked.RemoveListener(s.clicked);
    subscriptions_.reset();
}

void IronSourceRewardedVideo::ShowRewardedVideo() {
    // Logged before availability is known, so a request that finds no video leaves both a
    // show-ready and a not-ready record.
    LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_READY);
    // Asked before the show: a video that starts playing is no longer available, and must not be
    // reported as missing.
    bool available = Sdk().IsRewardedVideoAvailable();
    // The SDK gets this call even when no video is available, unlike the overload with a
    // placement, which then holds the call back.
    Sdk().ShowRewardedVideo();
    if (!available) ReportNotReady();
}

void IronSourceRewardedVideo::ShowRewardedVideo(const std::string& adPlacement) {
    LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_READY);
    if (Sdk().IsRewardedVideoAvailable()) {
        Sdk().ShowRewardedVideo(adPlacement);
        return;
    }
    ReportNotReady();
}

// Reaches analytics and the log only. A placement show held back for lack of a video therefore
// raises no event of this class, and a caller waiting for one must not rely on it.
void IronSourceRewardedVideo::ReportNotReady() {
    LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_NOTREADY);
    engine::Log::Info(std::string(kTag) + "the SDK reports no rewarded video available");
}

std::optional<AdPlacement> IronSourceRewardedVideo::GetPlacement(const std::string& placementName) {
    std::optional<engine::AdPlacementInfo> info = Sdk().GetPlacementInfo(placementName);
    // None stays none instead of becoming a placement with a zero amount, so the caller can tell
    // an unanswered name from a placement that pays nothing.
    if (!info) return std::nullopt;
    return AdPlacement{info->placementName, info->rewardName, info->rewardAmount};
}

void IronSourceRewardedVideo::LogVideoAds(const std::string& eventName) {
    IAnalytics* analytics = Bootstrap::GetService<IAnalytics>();
    // The record is lost when no provider is found, but showing and rewarding do not depend on it.
    if (!analytics) {
        engine::Log::Error("Missing an analytics provider");
        return;
    }
    const AdsContext& context = m_context;
    analytics->LogEvent(eventName, {{AdsContext::SONG_ID, context.SongId()},
                                    {AdsContext::SONG_NAME, context.SongName()},
                                    {AdsContext::SCREEN, context.Screen()},
                                    {AdsContext::LEVEL, context.Level()},
                                    {AdsContext::TYPE, context.Type()}});
}

void IronSourceRewardedVideo::RewardedVideoAdOpenedEvent() {
    // Recorded before subscribers run, so the show record precedes anything they log in response.
    LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW);
    opened_.SafeInvoke();
}

void IronSourceRewardedVideo::RewardedVideoAdClosedEvent() {
    closed_.SafeInvoke();
}

void IronSourceRewardedVideo::RewardedVideoAvailabilityChangedEvent(bool available) {
    // Remembers the last state the SDK announced. The show calls do not read it; they query the
    // SDK afresh.
    availability_ = available;
    Development::Log(
        std::string(kTag) + "RewardedVideoAvailabilityChangedEvent: " + (available ? "True" : "False"),
        LogType::Log);
}

void IronSourceRewardedVideo::RewardedVideoAdStartedEvent() {
    Development::Log(std::string(kTag) + "RewardedVideoAdStartedEvent", LogType::Log);
}

void IronSourceRewardedVideo::RewardedVideoAdEndedEvent() {
    // Finishing is recorded when the video ends, not when the ad closes, and raises no event to
    // subscribers.
    LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_FINISH);
}

void IronSourceRewardedVideo::RewardedVideoAdRewardedEvent(const engine::AdPlacementInfo& placement) {
    Development::Log(std::string(kTag) + "RewardedVideoAdRewardedEvent", LogType::Log);
    // Name, reward and amount are those the SDK reports with the callback, not those of the
    // placement the game asked for. No other handler raises this event, so a grant belongs on it
    // and not on closing.
    rewarded_.SafeInvoke(placement.placementName, placement.rewardName, placement.rewardAmount);
}

void IronSourceRewardedVideo::RewardedVideoAdShowFailedEvent(const engine::AdError& error) {
    // Every show failure goes under one name here, whatever its code; the interstitial unit
    // separates the no-ads case.
    LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_SHOW_FAILED);
    showFailed_.SafeInvoke(error.description);
}

void IronSourceRewardedVideo::RewardedVideoAdClickedEvent(const engine::AdPlacementInfo& /*placement*/) {
    // The clicked placement is left out of the record, whose parameters come from the context
    // alone.
    LogVideoAds(VideoAdsEventTypes::EVENT_VIDEOADS_CLICK);
}

}  // namespace vornex
