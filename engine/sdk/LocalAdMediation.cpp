#include "engine/sdk/LocalAdMediation.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdVideoOverlay.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
// Keeps the stand-in's fill rolls off the game's own random sequence while following its seed.
constexpr std::uint64_t kSeedSalt = 0xad5'0000'5eedULL;
// Frame deltas do not add up exactly; a timer within this of its end is over.
constexpr double kTimerSlack = 1e-9;
}  // namespace

LocalAdMediation::LocalAdMediation(World& world)
    : world_(world), random_(world.Get<Random>().seed() ^ kSeedSalt) {}

LocalAdMediation::~LocalAdMediation() {
    if (AdVideoOverlay* overlay = overlay_.get()) {
        // The buttons call back into this object; the overlay itself goes at the end of the frame.
        if (Button* close = overlay->closeButton()) close->onClick.RemoveAllListeners();
        if (Button* picture = overlay->pictureButton()) picture->onClick.RemoveAllListeners();
        world_.Destroy(overlay->object());
    }
}

void LocalAdMediation::Configure(LocalAdSettings settings) {
    settings_ = std::move(settings);
    configured_ = true;
    if (settings_.seed) random_.Reseed(*settings_.seed);
}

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
    if (initialised_) {
        Log::Warning("Ad stand-in: Init called again; the first start-up stands");
        return;
    }
    // The key itself never goes to the log.
    if (appKey.empty()) {
        Log::Error("Ad stand-in: Init refused: no app key");
        return;
    }
    if (!configured_) LoadSettingsAsset();
    initialised_ = true;
    rewardedUnit_ = std::find(adUnits.begin(), adUnits.end(), kRewardedVideo) != adUnits.end();
    if (rewardedUnit_) ScheduleLoad(settings_.loadDelaySeconds);
    Debug(std::string("initialised; rewarded video ") + (rewardedUnit_ ? "on" : "off"));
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
    if (!initialised_ || !rewardedUnit_)
        return Fail(kErrorNotInitialised, "Show Fail - the SDK is not initialised");
    if (show_) return Fail(kErrorShowInProgress, "Show Fail - an ad is already showing");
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

void LocalAdMediation::StartShow(const AdPlacementInfo& placement) {
    loaded_ = false;
    show_ = Show{placement};
    AdVideoOverlay& overlay = AdVideoOverlay::Create(world_, placement.placementName);
    overlay.closeButton()->onClick.AddListener([this] { RequestClose(); });
    overlay.pictureButton()->onClick.AddListener([this] { Click(); });
    overlay.ShowProgress(0, settings_.videoSeconds);
    overlay_ = &overlay;
    Debug("showing " + placement.placementName);
    Queue([this] { onRewardedVideoAdOpened.Invoke(); });
    Announce(false);
    Queue([this] { onRewardedVideoAdStarted.Invoke(); });
}

void LocalAdMediation::Fail(int code, std::string description) {
    Debug("show failed: " + description);
    Queue(
        [this, error = AdError{code, std::move(description)}] { onRewardedVideoAdShowFailed.Invoke(error); });
}

void LocalAdMediation::Advance(double realSeconds) {
    if (!paused_) {
        double seconds = std::max(0.0, realSeconds);
        TickShow(seconds);
        TickLoad(seconds);
    }
    RaiseQueued();
}

void LocalAdMediation::TickLoad(double seconds) {
    if (!loadIn_ || show_) return;
    *loadIn_ -= seconds;
    if (*loadIn_ > kTimerSlack) return;
    loadIn_.reset();
    if (RollFill()) {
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
        if (show_->elapsed + kTimerSlack >= settings_.videoSeconds) FinishVideo();
        return;
    }
    show_->endCardElapsed += seconds;
    if (settings_.endCardSeconds > 0 && show_->endCardElapsed + kTimerSlack >= settings_.endCardSeconds)
        CloseShow();
}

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
    Debug(show_->stage == Stage::Playing ? "closed before the end; no reward" : "closed");
    show_.reset();
    Queue([this] { onRewardedVideoAdClosed.Invoke(); });
    ScheduleLoad(settings_.loadDelaySeconds);
}

void LocalAdMediation::ScheduleLoad(double delay) {
    loadIn_ = delay;
}

void LocalAdMediation::Announce(bool available) {
    if (announced_ == available) return;
    announced_ = available;
    Queue([this, available] { onRewardedVideoAvailabilityChanged.Invoke(available); });
}

bool LocalAdMediation::RollFill() {
    if (settings_.developmentFill != LocalAdSettings::DevelopmentFill::Normal) {
        if (world_.Get<Application>().isDevelopmentBuild())
            return settings_.developmentFill == LocalAdSettings::DevelopmentFill::Always;
        Debug("developmentFill is for development builds; using the fill chance");
    }
    return random_.Chance(settings_.fill);
}

void LocalAdMediation::Queue(std::function<void()> raise) {
    queued_.push_back(std::move(raise));
}

void LocalAdMediation::RaiseQueued() {
    // What a callback queues waits for the next pulse, like any other call made from outside.
    std::vector<std::function<void()>> due;
    due.swap(queued_);
    for (auto& raise : due)
        raise();
}

void LocalAdMediation::RequestClose() {
    if (show_) show_->closeRequested = true;
}

void LocalAdMediation::Click() {
    if (show_) Queue([this, placement = show_->placement] { onRewardedVideoAdClicked.Invoke(placement); });
}

void LocalAdMediation::Debug(const std::string& text) const {
    if (adaptersDebug_) Log::Info("Ad stand-in: " + text);
}

}  // namespace engine
