/*
 * Plays the part of an ad SDK inside the world: timers stand in for loading and playing, random
 * rolls decide whether an ad is found, and overlay objects show it. Init has to come first and
 * names the ad units in use. Calls and button taps change state or queue events; Advance runs the
 * timers and then raises what is queued, so listeners hear nothing from inside their own call.
 * Rewarded videos load again by themselves, while an interstitial is loaded only on request. The
 * two share one full-screen slot, and the banner runs beside them.
 */
#include "engine/sdk/LocalAdMediation.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdBannerStrip.h"
#include "engine/sdk/AdInterstitialOverlay.h"
#include "engine/sdk/AdVideoOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenInsets.h"

namespace engine {

namespace {
// Keeps the stand-in's fill rolls off the game's own random sequence while following its seed.
constexpr std::uint64_t kSeedSalt = 0xad5'0000'5eedULL;
// Frame deltas do not add up exactly; a timer within this of its end is over.
constexpr double kTimerSlack = 1e-9;
// Used when no placement name is given or it is empty. Interstitial names are not looked up in the
// settings; they only go to the overlay and the log.
constexpr std::string_view kDefaultInterstitial = "DefaultInterstitial";

bool HasUnit(const std::vector<std::string>& units, std::string_view unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// The buttons call back into the stand-in, which may be gone before the object is.
void Unwire(Button* button) {
    if (button) button->onClick.RemoveAllListeners();
}

// Counts down `timer` by `seconds`; true when it has run out, and then it is cleared.
bool RunOut(std::optional<double>& timer, double seconds) {
    // An unset timer reports false, so a timer that has run out fires once and stays quiet until
    // it is set again.
    if (!timer) return false;
    *timer -= seconds;
    // Ten ticks of 0.1 s taken from 1 s leave about 1.4e-16 and not zero; without the slack that
    // remainder would cost one more frame.
    if (*timer > kTimerSlack) return false;
    timer.reset();
    return true;
}
}  // namespace

LocalAdMediation::LocalAdMediation(World& world)
    : world_(world), random_(world.Get<Random>().seed() ^ kSeedSalt) {}

// The button listeners capture this object, so they must be taken off before it goes. Events still
// queued are dropped unraised.
LocalAdMediation::~LocalAdMediation() {
    DropOverlays();
}

void LocalAdMediation::DropOverlays() {
    // The objects themselves go at the end of the frame.
    if (AdVideoOverlay* overlay = overlay_.get()) {
        Unwire(overlay->closeButton());
        Unwire(overlay->pictureButton());
        world_.Destroy(overlay->object());
    }
    if (AdInterstitialOverlay* overlay = interstitialOverlay_.get()) {
        Unwire(overlay->closeButton());
        Unwire(overlay->pictureButton());
        world_.Destroy(overlay->object());
    }
    if (AdBannerStrip* strip = banner_.get()) {
        Unwire(strip->button());
        world_.Destroy(strip->object());
        // Looks for existing insets only: a world that has none gets none made during teardown.
        if (ScreenInsets* insets = world_.Find<ScreenInsets>()) {
            insets->SetTop(0);
            insets->SetBottom(0);
        }
    }
}

// Marks the settings as given, so Init will not read the asset over them. Timers already running
// keep their old length, but the video and end card lengths are read on each tick and change at
// once.
void LocalAdMediation::Configure(LocalAdSettings settings) {
    settings_ = std::move(settings);
    configured_ = true;
    // The given seed is used as it is, without the salt. Without one the random sequence simply
    // runs on.
    if (settings_.seed) random_.Reseed(*settings_.seed);
}

// A missing asset and an unreadable one both end in Configure with the defaults, so Init always
// goes on with settings in place.
void LocalAdMediation::LoadSettingsAsset() {
    std::shared_ptr<const TextAsset> asset = world_.Get<Resources>().Load<TextAsset>(kSettingsPath);
    if (!asset) {
        Log::Info("Ad stand-in: no \"" + std::string(kSettingsPath) + "\" settings; using the defaults");
        Configure(LocalAdSettings{});
        return;
    }
    std::optional<LocalAdSettings> read = LocalAdSettings::FromJson(asset->text());
    if (!read)
        Log::Warning("Ad stand-in: \"" + std::string(kSettingsPath) +
                     "\" is not a JSON object; using the defaults");
    Configure(read ? std::move(*read) : LocalAdSettings{});
}

void LocalAdMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    // The units and settings of the first successful Init stay. A call refused for an empty key
    // does not count, so a later one with a key still works.
    if (initialised_) {
        Log::Warning("Ad stand-in: Init called again; the first start-up stands");
        return;
    }
    // The key itself never goes to the log.
    if (appKey.empty()) {
        Log::Error("Ad stand-in: Init refused: no app key");
        return;
    }
    // Must come before the first load is scheduled, since its delay is taken from these settings.
    if (!configured_) LoadSettingsAsset();
    initialised_ = true;
    rewardedUnit_ = HasUnit(adUnits, kRewardedVideo);
    interstitialUnit_ = HasUnit(adUnits, kInterstitial);
    bannerUnit_ = HasUnit(adUnits, kBanner);
    // Only the rewarded video starts loading here; interstitials and banners wait for their load
    // calls.
    if (rewardedUnit_) ScheduleLoad(settings_.loadDelaySeconds);
    Debug(std::string("initialised; rewarded video ") + (rewardedUnit_ ? "on" : "off") + ", interstitial " +
          (interstitialUnit_ ? "on" : "off") + ", banner " + (bannerUnit_ ? "on" : "off"));
}

void LocalAdMediation::ValidateIntegration() {
    Log::Info(std::string("Ad stand-in: integration ") + (initialised_ ? "started" : "not started") +
              ", rewarded video " + (rewardedUnit_ ? "on" : "off") + ", consent " +
              (consent_ ? (*consent_ ? "granted" : "refused") : "not given"));
}

void LocalAdMediation::ShowRewardedVideo() {
    ShowRewardedVideo(std::string());
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placementName) {
    // The first check that fails decides the error code, so an unknown placement is reported even
    // when no ad is loaded. A refusal leaves a loaded ad in place for the next try.
    if (!initialised_ || !rewardedUnit_)
        return Fail(kErrorNotInitialised, "Show Fail - the SDK is not initialised");
    if (FullScreenUp()) return Fail(kErrorShowInProgress, "Show Fail - an ad is already showing");
    const AdPlacementInfo* placement = settings_.FindPlacement(placementName);
    if (!placement) return Fail(kErrorUnknownPlacement, "Show Fail - unknown placement");
    if (!loaded_) return Fail(kErrorNoAdsToShow, "Show Fail - No ads to show");
    StartShow(*placement);
}

std::optional<AdPlacementInfo> LocalAdMediation::GetPlacementInfo(const std::string& placementName) const {
    const AdPlacementInfo* placement = settings_.FindPlacement(placementName);
    if (!placement) return std::nullopt;
    return *placement;
}

AdVideoOverlay* LocalAdMediation::overlay() const {
    return overlay_.get();
}

// Uses up the loaded ad and opens the overlay. The queued order is opened, then availability lost,
// then started.
void LocalAdMediation::StartShow(const AdPlacementInfo& placement) {
    loaded_ = false;
    show_ = Show{placement};
    AdVideoOverlay& overlay = AdVideoOverlay::Create(world_, placement.placementName);
    overlay.closeButton()->onClick.AddListener([this] { RequestClose(); });
    overlay.pictureButton()->onClick.AddListener([this] { Click(); });
    // Draws the starting state now, as the first tick comes only with the next Advance.
    overlay.ShowProgress(0, settings_.videoSeconds);
    overlay_ = &overlay;
    Debug("showing " + placement.placementName);
    Queue([this] { onRewardedVideoAdOpened.Invoke(); });
    Announce(false);
    Queue([this] { onRewardedVideoAdStarted.Invoke(); });
}

// The error travels inside the queued call, so the caller gets no result back and hears of the
// failure from Advance.
void LocalAdMediation::Fail(int code, std::string description) {
    Debug("show failed: " + description);
    Queue(
        [this, error = AdError{code, std::move(description)}] { onRewardedVideoAdShowFailed.Invoke(error); });
}

void LocalAdMediation::Advance(double realSeconds) {
    // A pause stops the timers but not the events, so what was queued before or during it is still
    // raised.
    if (!paused_) {
        double seconds = std::max(0.0, realSeconds);
        // Shows tick before loads: a video closed here schedules its next load, and TickLoad takes
        // this same frame's seconds from it. With a short enough delay the next ad can be ready in
        // the pulse that closed the last.
        TickShow(seconds);
        TickLoad(seconds);
        TickInterstitialShow(seconds);
        TickInterstitialLoad(seconds);
        TickBannerLoad(seconds);
    }
    RaiseQueued();
}

void LocalAdMediation::TickLoad(double seconds) {
    if (!loadIn_ || show_) return;
    *loadIn_ -= seconds;
    if (*loadIn_ > kTimerSlack) return;
    // Cleared before the roll, because a roll without fill sets the timer again through
    // ScheduleLoad.
    loadIn_.reset();
    if (RollFill(settings_.fill)) {
        loaded_ = true;
        Debug("rewarded video loaded");
        Announce(true);
    } else {
        Debug("no fill; trying again later");
        Announce(false);
        ScheduleLoad(settings_.retryDelaySeconds);
    }
}

void LocalAdMediation::TickShow(double seconds) {
    if (!show_) return;
    // An overlay destroyed by someone else (a scene teardown) ends the show as if closed.
    if (show_->closeRequested || !overlay_) return CloseShow();
    if (show_->stage == Stage::Playing) {
        show_->elapsed += seconds;
        overlay_->ShowProgress(show_->elapsed, settings_.videoSeconds);
        // The end card starts counting on the next tick; time beyond the video's length is not
        // carried over to it.
        if (show_->elapsed + kTimerSlack >= settings_.videoSeconds) FinishVideo();
        return;
    }
    show_->endCardElapsed += seconds;
    // With an end card time of zero or less the card stays up until the player closes it.
    if (settings_.endCardSeconds > 0 && show_->endCardElapsed + kTimerSlack >= settings_.endCardSeconds)
        CloseShow();
}

// The reward is queued when the video ends and not when the ad is closed, so the way the end card
// is left cannot cost it.
void LocalAdMediation::FinishVideo() {
    show_->stage = Stage::EndCard;
    const AdPlacementInfo& placement = show_->placement;
    overlay_->ShowEndCard("Reward earned: " + std::to_string(placement.rewardAmount) + " " +
                          placement.rewardName);
    Queue([this] { onRewardedVideoAdEnded.Invoke(); });
    Queue([this, placement] { onRewardedVideoAdRewarded.Invoke(placement); });
}

void LocalAdMediation::CloseShow() {
    if (AdVideoOverlay* overlay = overlay_.get()) world_.Destroy(overlay->object());
    overlay_.reset();
    // Reads the stage, so it has to run before show_ is reset.
    Debug(show_->stage == Stage::Playing ? "closed before the end; no reward" : "closed");
    show_.reset();
    Queue([this] { onRewardedVideoAdClosed.Invoke(); });
    ScheduleLoad(settings_.loadDelaySeconds);
}

void LocalAdMediation::ScheduleLoad(double delay) {
    loadIn_ = delay;
}

void LocalAdMediation::Announce(bool available) {
    // Compares with the last value announced, so a run of loads without fill does not repeat the
    // same event.
    if (announced_ == available) return;
    announced_ = available;
    Queue([this, available] { onRewardedVideoAvailabilityChanged.Invoke(available); });
}

bool LocalAdMediation::RollFill(double chance) {
    // In a development build the setting decides alone and draws no random number, so the sequence
    // does not move on. In other builds it is passed over and the chance is rolled.
    if (settings_.developmentFill != LocalAdSettings::DevelopmentFill::Normal) {
        if (world_.Get<Application>().isDevelopmentBuild())
            return settings_.developmentFill == LocalAdSettings::DevelopmentFill::Always;
        Debug("developmentFill is for development builds; using the fill chance");
    }
    return random_.Chance(chance);
}

// Asked by both show calls, so a video and an interstitial cannot be up together.
bool LocalAdMediation::FullScreenUp() const {
    return show_.has_value() || interstitialShow_.has_value();
}

void LocalAdMediation::Queue(std::function<void()> raise) {
    queued_.push_back(std::move(raise));
}

void LocalAdMediation::RaiseQueued() {
    // What a callback queues waits for the next pulse, like any other call made from outside.
    std::vector<std::function<void()>> due;
    // Swapped out first because a listener may queue more; a push_back into the list being walked
    // could invalidate the loop.
    due.swap(queued_);
    for (auto& raise : due)
        raise();
}

void LocalAdMediation::RequestClose() {
    // Only leaves a mark for TickShow, so the overlay is not torn down inside its own button's
    // click. While paused, the ad stays up until the timers run again.
    if (show_) show_->closeRequested = true;
}

void LocalAdMediation::Click() {
    // The placement is copied because the next Advance may close the show, clearing show_, before
    // it raises this event.
    if (show_) Queue([this, placement = show_->placement] { onRewardedVideoAdClicked.Invoke(placement); });
}

AdInterstitialOverlay* LocalAdMediation::interstitialOverlay() const {
    return interstitialOverlay_.get();
}

AdBannerStrip* LocalAdMediation::banner() const {
    return banner_.get();
}

// A show hides the load state behind it: an interstitial loaded or loading while another is up is
// reported only after that one closes. After a load without fill the state is "none".
std::string LocalAdMediation::interstitialState() const {
    if (interstitialShow_) {
        const AdInterstitialOverlay* overlay = interstitialOverlay_.get();
        return overlay && overlay->closeOffered() ? "closable" : "showing";
    }
    if (interstitialLoaded_) return "ready";
    return interstitialLoadIn_ ? "loading" : "none";
}

std::string LocalAdMediation::bannerState() const {
    if (const AdBannerStrip* strip = banner_.get()) return strip->object().activeSelf() ? "shown" : "hidden";
    return bannerRequest_ ? "loading" : "none";
}

void LocalAdMediation::LoadInterstitial() {
    if (!initialised_ || !interstitialUnit_) {
        Queue([this] {
            onInterstitialAdLoadFailed.Invoke(
                {kErrorNotInitialised, "Load Fail - the SDK is not initialised"});
        });
        return;
    }
    // One ad at a time: a load already under way or already done answers for this ask too.
    if (interstitialLoaded_) {
        Queue([this] { onInterstitialAdReady.Invoke(); });
        return;
    }
    // A timer already running is left alone, so asking again does not push the load back.
    if (!interstitialLoadIn_) interstitialLoadIn_ = settings_.interstitialLoadDelaySeconds;
}

void LocalAdMediation::ShowInterstitial() {
    ShowInterstitial(std::string(kDefaultInterstitial));
}

void LocalAdMediation::ShowInterstitial(const std::string& placementName) {
    if (!initialised_ || !interstitialUnit_)
        return FailInterstitial(kErrorNotInitialised, "Show Fail - the SDK is not initialised");
    if (FullScreenUp()) return FailInterstitial(kErrorShowInProgress, "Show Fail - an ad is already showing");
    if (!interstitialLoaded_) return FailInterstitial(kErrorNoAdsToShow, "Show Fail - No ads to show");
    StartInterstitial(placementName.empty() ? std::string(kDefaultInterstitial) : placementName);
}

void LocalAdMediation::StartInterstitial(const std::string& placementName) {
    // Cleared as the show starts, so the game may already load the next interstitial while this
    // one is up.
    interstitialLoaded_ = false;
    interstitialShow_ = InterstitialShow{settings_.interstitialCloseAfterSeconds};
    AdInterstitialOverlay& overlay = AdInterstitialOverlay::Create(world_, placementName);
    overlay.closeButton()->onClick.AddListener([this] {
        if (interstitialShow_) interstitialShow_->closeRequested = true;
    });
    overlay.pictureButton()->onClick.AddListener(
        [this] { Queue([this] { onInterstitialAdClicked.Invoke(); }); });
    // The countdown is for display: reaching zero does not end the show, which closes on a request
    // or when its overlay is gone.
    overlay.ShowCountdown(interstitialShow_->closeIn);
    interstitialOverlay_ = &overlay;
    Debug("showing interstitial " + placementName);
    Queue([this] { onInterstitialAdOpened.Invoke(); });
    Queue([this] { onInterstitialAdShowSucceeded.Invoke(); });
}

void LocalAdMediation::FailInterstitial(int code, std::string description) {
    Debug("interstitial show failed: " + description);
    Queue(
        [this, error = AdError{code, std::move(description)}] { onInterstitialAdShowFailed.Invoke(error); });
}

void LocalAdMediation::TickInterstitialLoad(double seconds) {
    if (!RunOut(interstitialLoadIn_, seconds)) return;
    if (RollFill(settings_.interstitialFill)) {
        interstitialLoaded_ = true;
        Debug("interstitial loaded");
        Queue([this] { onInterstitialAdReady.Invoke(); });
    } else {
        // There is no retry here, unlike the rewarded video; the game has to call LoadInterstitial
        // again.
        Debug("interstitial: no fill");
        Queue([this] { onInterstitialAdLoadFailed.Invoke({kErrorNoFill, "Load Fail - No Fill"}); });
    }
}

void LocalAdMediation::TickInterstitialShow(double seconds) {
    if (!interstitialShow_) return;
    AdInterstitialOverlay* overlay = interstitialOverlay_.get();
    if (interstitialShow_->closeRequested || !overlay) return CloseInterstitial();
    interstitialShow_->closeIn = std::max(0.0, interstitialShow_->closeIn - seconds);
    // A remainder within the slack is passed on as exactly 0, so 1.4e-16 s left counts as finished
    // for the overlay.
    overlay->ShowCountdown(interstitialShow_->closeIn < kTimerSlack ? 0 : interstitialShow_->closeIn);
}

// Schedules no new load; the next interstitial comes only from LoadInterstitial.
void LocalAdMediation::CloseInterstitial() {
    if (AdInterstitialOverlay* overlay = interstitialOverlay_.get()) world_.Destroy(overlay->object());
    interstitialOverlay_.reset();
    interstitialShow_.reset();
    Debug("interstitial closed");
    Queue([this] { onInterstitialAdClosed.Invoke(); });
}

void LocalAdMediation::LoadBanner(const AdBannerSize& size, AdBannerPosition position,
                                  const std::string& placementName) {
    // A refused load returns before DestroyBanner, so it leaves the current banner state alone.
    if (!initialised_ || !bannerUnit_) {
        Queue([this] {
            onBannerAdLoadFailed.Invoke({kErrorNotInitialised, "Load Fail - the SDK is not initialised"});
        });
        return;
    }
    // A new load replaces the banner on screen, as the SDK's does.
    DestroyBanner();
    Debug("loading a " + size.description + " banner at " + std::string(AdBannerPositionName(position)));
    // Set only after DestroyBanner, which clears the request and the timer.
    bannerRequest_ = BannerRequest{position, placementName};
    // Hiding an earlier banner does not carry over, but a HideBanner call made while this one
    // loads does.
    bannerHidden_ = false;
    bannerLoadIn_ = settings_.bannerLoadDelaySeconds;
}

void LocalAdMediation::TickBannerLoad(double seconds) {
    // RunOut comes first so that the timer is counted down on each tick. The request outlives a
    // load without fill, so the retry below needs no new call.
    if (!RunOut(bannerLoadIn_, seconds) || !bannerRequest_) return;
    if (RollFill(settings_.bannerFill)) return PutUpBanner();
    Debug("banner: no fill; trying again later");
    bannerLoadIn_ = settings_.bannerLoadDelaySeconds;
    Queue([this] { onBannerAdLoadFailed.Invoke({kErrorBannerNoFill, "Load Fail - No Fill"}); });
}

void LocalAdMediation::PutUpBanner() {
    AdBannerStrip& strip =
        AdBannerStrip::Create(world_, bannerRequest_->position, bannerRequest_->placementName);
    strip.button()->onClick.AddListener([this] { ClickBanner(); });
    // A banner hidden while loading is put up inactive, takes no screen space and waits for
    // DisplayBanner.
    strip.object().SetActive(!bannerHidden_);
    // Must be set before UpdateInsets, which reads the strip from here.
    banner_ = &strip;
    UpdateInsets();
    Debug("banner loaded");
    Queue([this] { onBannerAdLoaded.Invoke(); });
}

void LocalAdMediation::ClickBanner() {
    // The ad's page opens over the game and the player comes back from it at once: a real one would
    // stay until dismissed.
    Queue([this] { onBannerAdClicked.Invoke(); });
    // All three events are raised in order by one RaiseQueued, so no frame passes between
    // presented and dismissed.
    Queue([this] { onBannerAdScreenPresented.Invoke(); });
    Queue([this] { onBannerAdScreenDismissed.Invoke(); });
}

// Before the banner has loaded this only clears the flag, which PutUpBanner reads later.
void LocalAdMediation::DisplayBanner() {
    bannerHidden_ = false;
    if (AdBannerStrip* strip = banner_.get()) strip->object().SetActive(true);
    UpdateInsets();
}

void LocalAdMediation::HideBanner() {
    bannerHidden_ = true;
    if (AdBannerStrip* strip = banner_.get()) strip->object().SetActive(false);
    UpdateInsets();
}

void LocalAdMediation::DestroyBanner() {
    if (AdBannerStrip* strip = banner_.get()) {
        // The object lives on until the end of the frame, so its button is unwired to keep a late
        // tap from raising a click.
        Unwire(strip->button());
        world_.Destroy(strip->object());
    }
    banner_.reset();
    bannerRequest_.reset();
    bannerLoadIn_.reset();
    // Runs after the handle is cleared, so the space is given back at once and not when the object
    // goes.
    UpdateInsets();
}

// Works out both edges afresh from the strip's present state, so it may be called at any time. A
// visible top banner gives kCanvasHeight above and 0 below; a hidden or absent one gives 0 for
// both.
void LocalAdMediation::UpdateInsets() {
    const AdBannerStrip* strip = banner_.get();
    const bool up = strip && strip->object().activeSelf();
    const AdBannerPosition at = up ? strip->position() : AdBannerPosition::Bottom;
    ScreenInsets& insets = world_.Get<ScreenInsets>();
    insets.SetTop(up && at == AdBannerPosition::Top ? AdBannerSize::kCanvasHeight : 0);
    insets.SetBottom(up && at == AdBannerPosition::Bottom ? AdBannerSize::kCanvasHeight : 0);
}

void LocalAdMediation::Debug(const std::string& text) const {
    // The switch covers only these messages; warnings and errors go to the log directly.
    if (adaptersDebug_) Log::Info("Ad stand-in: " + text);
}

}  // namespace engine
