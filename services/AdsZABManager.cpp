/*
 * Passes the game's ad requests to the services the container has, and turns the events they send
 * back into callbacks and music changes. Start loads and subscribes; a show call later checks
 * availability, mutes the beat tracks and hands over to the service, whose closed or failed event
 * unmutes them. The handlers capture this component, so the subscriptions are kept in two optional
 * records and must come off in OnDestroy. The two video callbacks are the state shared between a
 * request and its later events.
 */
#include "services/AdsZABManager.h"

#include <utility>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "core/KOZ.h"
#include "core/SingletonComponent.h"
#include "engine/runtime/World.h"
#include "servicekit/adunits/BannerPosition.h"
#include "servicekit/adunits/IBannerAds.h"
#include "servicekit/adunits/IInterstitialAds.h"
#include "servicekit/adunits/IVideoAds.h"
#include "servicekit/core/Bootstrap.h"

namespace {

using vornex::Bootstrap;
using vornex::IBannerAds;
using vornex::IInterstitialAds;
using vornex::IVideoAds;

std::string Text(bool value) {
    return KOZ::ToText(value);
}

// A service as the log shows it: its object's name and its class.
template <class Service>
std::string ServiceText(Service* service) {
    if (!service) return "Null";
    std::string type = DemangledTypeName(typeid(*service));
    if (auto* component = dynamic_cast<engine::Component*>(service))
        return component->object().name() + " (" + type + ")";
    return type;
}

// The service a subscription went on, if it is still there.
template <class Service>
Service* Subscribed(bool isComponent, const engine::Ref<engine::Component>& component, const void* recorded) {
    // A component is reached through its Ref, which reads none once it is gone; a plain service
    // has no such reference, so the container is asked again. The address check then leaves alone
    // a different service found in its place.
    Service* now = isComponent ? dynamic_cast<Service*>(component.get()) : Bootstrap::GetService<Service>();
    return now && static_cast<const void*>(now) == recorded ? now : nullptr;
}

void BeatVolumeMute(bool active) {
    if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolumeMute(active);
}

}  // namespace

template <class Service>
AdsZABManager::Subscription AdsZABManager::SubscriptionOn(Service* service) {
    Subscription s;
    // A cast across from the interface to the component, null for a plain service. Subscribed
    // later chooses its way back to the service by this result.
    auto* component = dynamic_cast<engine::Component*>(service);
    s.isComponent = component != nullptr;
    s.component = component;
    s.service = service;
    return s;
}

void AdsZABManager::Start() {
    LoadVideoAds();
    LoadIntersitital();
    LoadBanner();
}

void AdsZABManager::OnDestroy() {
    UnsubscribeInterstitial();
    UnsubscribeVideo();
}

bool AdsZABManager::CheckRewardedVideo() {
    IVideoAds* service = Bootstrap::GetService<IVideoAds>();
    bool available = service && service->RewardedVideoAvailability();
    KOZ::Log("CheckRewardedVideo: service RewardVideoAvailability " + Text(available));
    if (available) return true;
    LoadVideoAds();
    return false;
}

void AdsZABManager::ShowRewardedVideo(std::function<void()> earned, std::function<void()> canceled) {
    IVideoAds* service = Bootstrap::GetService<IVideoAds>();
    bool available = service && service->RewardedVideoAvailability();
    KOZ::Log("ShowRewardedVideo: service RewardVideoAvailability " + Text(available));
    // Returns before the callbacks are touched, so a refused request drops its own and leaves
    // those of an earlier one in place.
    if (!available) {
        LoadVideoAds();
        return;
    }
    // Stored before the show, so an event raised during that call already finds them.
    actionEarnReward = std::move(earned);
    actionCancelReward = std::move(canceled);
    service->ShowRewardedVideo();
    SilenceBeats();
}

void AdsZABManager::Showintersitial() {
    ++counterIntersitial_;
    // Counted first, so arrivals 3, 6 and 9 ask for an ad. The count moves on whether or not one
    // was ready: after a miss on 3 the next try is on 6.
    if (counterIntersitial_ % 3 == 0) _ShowInterstitialAds();
}

void AdsZABManager::ShowBanner() {
    IBannerAds* service = Bootstrap::GetService<IBannerAds>();
    if (!service) {
        LoadBanner();
        return;
    }
    KOZ::Log("ShowBanner: service" + ServiceText(service));
    service->ShowBanner();
}

void AdsZABManager::HideBanner() {
    IBannerAds* service = Bootstrap::GetService<IBannerAds>();
    if (service) service->HideBanner();
    KOZ::Log("HideBanner: service " + ServiceText(service));
}

void AdsZABManager::LoadVideoAds() {
    IVideoAds* service = Bootstrap::GetService<IVideoAds>();
    KOZ::Log("LoadVideoAds: service RewardVideoAvailability " +
             Text(service && service->RewardedVideoAvailability()));
    // One set of handlers at a time: this runs again whenever no video is available, and adding
    // them each time would handle every event several times over. The service is not asked for a
    // load here, only for its availability.
    if (!service || videoHandlers_) return;
    Subscription s = SubscriptionOn(service);
    // UnsubscribeVideo removes the three ids by position, so both places must keep the same order
    // of events.
    s.first = service->onVideoAdRewardedEvent().Add(
        [this](const std::string& placement, const std::string& reward, int amount) {
            VideoAdRewardedEvent(placement, reward, amount);
        });
    s.second = service->onVideoAdsClosedEvent().Add([this] { VideoAdsClosedEvent(); });
    s.third = service->onVideoAdShowFailedEvent().Add(
        [this](const std::string& error) { VideoAdsFailedEvent(error); });
    videoHandlers_ = std::move(s);
}

void AdsZABManager::LoadIntersitital() {
    IInterstitialAds* service = Bootstrap::GetService<IInterstitialAds>();
    if (service) service->LoadInterstitial();
    KOZ::Log("LoadIntersitital: service isInterstitialReady " +
             Text(service && service->IsInterstitialReady()));
    if (!service || interstitialHandlers_) return;
    Subscription s = SubscriptionOn(service);
    s.first = service->onInterstitialAdClosedEvent().Add([this] { IntersitialClosed(); });
    s.second = service->onInterstitialAdShowSucceededEvent().Add([this] { IntersitialSuccess(); });
    s.third = service->onInterstitialAdShowFailedEvent().Add(
        [this](const std::string& error) { IntersitialFailed(error); });
    interstitialHandlers_ = std::move(s);
}

void AdsZABManager::_LoadIntersitial() {
    if (IInterstitialAds* service = Bootstrap::GetService<IInterstitialAds>()) service->LoadInterstitial();
}

void AdsZABManager::LoadBanner() {
    IBannerAds* service = Bootstrap::GetService<IBannerAds>();
    KOZ::Log("LoadBanner: service " + ServiceText(service));
    if (service) service->LoadBanner(vornex::BannerPosition::BOTTOM);
}

void AdsZABManager::_ShowInterstitialAds() {
    IInterstitialAds* service = Bootstrap::GetService<IInterstitialAds>();
    bool ready = service && service->IsInterstitialReady();
    KOZ::Log("_ShowInterstitialAds: service isInterstitialReady " + Text(ready));
    if (ready) {
        // Muted before the show, so that if the failure event is raised inside ShowInterstitial,
        // RestoreBeats still has the last word.
        SilenceBeats();
    } else {
        KOZ::Log("_ShowInterstitialAds: service == NULL isInterstitialReady " + Text(ready));
        _LoadIntersitial();
    }
    // Shown even when not ready: the unit answers with its show failure, which restores the music.
    if (service) service->ShowInterstitial();
}

void AdsZABManager::VideoAdRewardedEvent(const std::string& /*placement*/, const std::string& /*reward*/,
                                         int /*amount*/) {
    KOZ::Log("VideoAdRewardedEvent: service rewarded");
    // Taken before it runs: a second reward for the same request must not pay twice.
    std::function<void()> earned = std::exchange(actionEarnReward, nullptr);
    // Both callbacks are cleared before the earned one runs, so if it starts another request, the
    // new pair stored by that request survives.
    actionCancelReward = nullptr;
    if (earned) earned();
}

// Leaves the callbacks in place: a reward event that comes after the close still pays, and
// otherwise they wait until the next shown request replaces them.
void AdsZABManager::VideoAdsClosedEvent() {
    KOZ::Log("VideoAdsClosedEvent: service closed");
    RestoreBeats();
}

void AdsZABManager::VideoAdsFailedEvent(const std::string& /*error*/) {
    // Taken out before it runs, as with the reward, so a second failure event cannot cancel the
    // same request twice.
    std::function<void()> canceled = std::exchange(actionCancelReward, nullptr);
    actionEarnReward = nullptr;
    if (canceled) canceled();
    KOZ::Log("VideoAdsFailedEvent: service failed");
    RestoreBeats();
}

void AdsZABManager::IntersitialSuccess() {
    KOZ::Log("IntersitialSuccess: service success");
}

void AdsZABManager::IntersitialFailed(const std::string& /*error*/) {
    KOZ::Log("IntersitialSuccess: service failed");
    RestoreBeats();
}

void AdsZABManager::IntersitialClosed() {
    KOZ::Log("IntersitialSuccess: service closed");
    RestoreBeats();
    // Asks for the next ad straight away, to give it time to load before the next third arrival.
    _LoadIntersitial();
}

void AdsZABManager::UnsubscribeVideo() {
    if (!videoHandlers_) return;
    const Subscription& s = *videoHandlers_;
    if (IVideoAds* service = Subscribed<IVideoAds>(s.isComponent, s.component, s.service)) {
        service->onVideoAdRewardedEvent().Remove(s.first);
        service->onVideoAdsClosedEvent().Remove(s.second);
        service->onVideoAdShowFailedEvent().Remove(s.third);
    }
    // Comes last because s refers into this optional. It is emptied even when the service is gone,
    // since there is then nothing to remove the handlers from.
    videoHandlers_.reset();
}

void AdsZABManager::UnsubscribeInterstitial() {
    if (!interstitialHandlers_) return;
    const Subscription& s = *interstitialHandlers_;
    if (IInterstitialAds* service = Subscribed<IInterstitialAds>(s.isComponent, s.component, s.service)) {
        service->onInterstitialAdClosedEvent().Remove(s.first);
        service->onInterstitialAdShowSucceededEvent().Remove(s.second);
        service->onInterstitialAdShowFailedEvent().Remove(s.third);
    }
    interstitialHandlers_.reset();
}

void AdsZABManager::SilenceBeats() {
    beatsMuted_ = true;
    // The argument says whether the beats are heard: false silences them, true brings them back.
    BeatVolumeMute(false);
}

void AdsZABManager::RestoreBeats() {
    beatsMuted_ = false;
    // Back to what the player chose: music switched off in the settings stays off after an ad.
    GameManager* game = world().FindFirst<GameManager>();
    // Without a game manager there is no setting to read, so the music comes back on.
    BeatVolumeMute(game ? game->BGM() : true);
}
