#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/LocalAdSettings.h"

namespace engine {

class AdBannerStrip;
class AdInterstitialOverlay;
class AdVideoOverlay;
class World;

// The ad-mediation SDK of desktop and test runs: no network, but it behaves like one from the game's
// side. Once started with a rewarded-video unit it tries to load a video after the load delay; a
// try fills with the configured chance (a development build can force always or never) and
// otherwise tries again after the retry delay. Availability changes are announced. A show plays
// AdVideoOverlay on the real clock: opened and started at once, ended and rewarded when the video has
// run its length, closed when the end card times out or Close is pressed. Closing before the end
// grants nothing, and a video grants its reward once. After a show the next load starts over.
//
// An interstitial loads only when asked, answering after its delay with ready or, as often as its
// fill rate misses, load failed (no fill); it is used up by its show. The show puts up
// AdInterstitialOverlay, whose close button appears after a countdown on the real clock. Only one
// full-screen ad is up at a time: a second show fails with kErrorShowInProgress. A banner loads after
// its delay as AdBannerStrip at the top or bottom, shown at once, and tries again after a miss; while
// it is on screen the ScreenInsets hold its strip.
//
// The settings come from the asset at kSettingsPath when Init runs, unless Configure set them first.
class LocalAdMediation : public AdMediation {
  public:
    static constexpr std::string_view kSettingsPath = "AdMediationStandIn";

    explicit LocalAdMediation(World& world);
    ~LocalAdMediation() override;

    void Configure(LocalAdSettings settings);
    const LocalAdSettings& settings() const { return settings_; }

    void SetConsent(bool granted) override { consent_ = granted; }
    void SetAdaptersDebug(bool enabled) override { adaptersDebug_ = enabled; }
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }

    bool IsRewardedVideoAvailable() const override { return loaded_; }
    void ShowRewardedVideo() override;
    void ShowRewardedVideo(const std::string& placementName) override;
    std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placementName) const override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialLoaded_; }
    void ShowInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;

    void LoadBanner(const AdBannerSize& size, AdBannerPosition position,
                    const std::string& placementName) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void Advance(double realSeconds) override;

    bool initialised() const { return initialised_; }
    std::optional<bool> consent() const { return consent_; }
    bool adaptersDebug() const { return adaptersDebug_; }
    bool tracksNetworkState() const { return trackNetwork_; }
    bool paused() const { return paused_; }
    bool showing() const { return show_.has_value(); }
    // The overlay of the video on screen, or none.
    AdVideoOverlay* overlay() const;
    AdInterstitialOverlay* interstitialOverlay() const;
    AdBannerStrip* banner() const;
    // What each format is doing, in a word, for the headless dump: the interstitial "none",
    // "loading", "ready", "showing" or "closable"; the banner "none", "loading", "shown" or "hidden".
    std::string interstitialState() const;
    std::string bannerState() const;

  private:
    enum class Stage { Playing, EndCard };
    struct Show {
        AdPlacementInfo placement;
        Stage stage = Stage::Playing;
        double elapsed = 0;
        double endCardElapsed = 0;
        bool closeRequested = false;
    };

    void LoadSettingsAsset();
    void StartShow(const AdPlacementInfo& placement);
    void Fail(int code, std::string description);
    void TickLoad(double seconds);
    void TickShow(double seconds);
    void FinishVideo();
    void CloseShow();
    void ScheduleLoad(double delay);
    void Announce(bool available);
    bool RollFill(double chance);
    void Queue(std::function<void()> raise);
    void RaiseQueued();
    void RequestClose();
    void Click();
    void Debug(const std::string& text) const;
    bool FullScreenUp() const;

    void TickInterstitialLoad(double seconds);
    void TickInterstitialShow(double seconds);
    void StartInterstitial(const std::string& placementName);
    void FailInterstitial(int code, std::string description);
    void CloseInterstitial();
    void TickBannerLoad(double seconds);
    void PutUpBanner();
    void ClickBanner();
    void UpdateInsets();
    void DropOverlays();

    struct InterstitialShow {
        double closeIn = 0;
        bool closeRequested = false;
    };
    struct BannerRequest {
        AdBannerPosition position = AdBannerPosition::Bottom;
        std::string placementName;
    };

    World& world_;
    LocalAdSettings settings_;
    Random random_;
    std::vector<std::function<void()>> queued_;
    std::optional<Show> show_;
    Ref<AdVideoOverlay> overlay_;
    std::optional<double> loadIn_;  // seconds to the next load attempt, while one is due
    std::optional<double> interstitialLoadIn_;
    std::optional<InterstitialShow> interstitialShow_;
    Ref<AdInterstitialOverlay> interstitialOverlay_;
    std::optional<BannerRequest> bannerRequest_;
    std::optional<double> bannerLoadIn_;
    Ref<AdBannerStrip> banner_;
    std::optional<bool> announced_;
    std::optional<bool> consent_;
    bool configured_ = false;
    bool initialised_ = false;
    bool rewardedUnit_ = false;
    bool loaded_ = false;
    bool interstitialUnit_ = false;
    bool interstitialLoaded_ = false;
    bool bannerUnit_ = false;
    bool bannerHidden_ = false;
    bool adaptersDebug_ = false;
    bool trackNetwork_ = false;
    bool paused_ = false;
};

}  // namespace engine
