#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/HttpRequest.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/B_App.h"
#include "services/B_Apps.h"
#include "services/CrossPromoDownloads.h"
#include "services/CrossPromoList.h"

class CPVideo;

// The game's own start-up and reporting point for the outside services the publisher kit does not
// cover: the analytics SDK (forwarded to once its dependency check has said "available"), the social
// SDK, cross-promotion, the frame-rate cap and the log facade's switch. One per run, surviving scene
// changes; the creation steps run when it is made (Awake), the log switch on its first frame.
class SDKController : public engine::Component {
  public:
    // The live controller: the one already known, else the first in the loaded scenes, else a new one
    // on an object named "SDKController". None only outside a running world.
    static SDKController* Instance();

    void Init();
    void Awake() override;
    void Start() override;

    // The analytics and social SDKs.

    // Forwarded to the analytics SDK only once its check has found it available; dropped silently
    // before that, and when there is no controller to have checked.
    static void SendFirebaseAnalytics(const std::string& eventName, const std::string& parameterName,
                                      const std::string& parameterValue);
    // To the social SDK with the one parameter and no value sum, then to the analytics SDK as text.
    static void SendFacebookAnalytic(const std::string& eventName, const std::string& parameterName,
                                     const nlohmann::ordered_json& parameterValue);
    bool IsFirebaseReady() const { return isFirebaseReady_->load(); }
    void InitCallback();
    // The social SDK's own screens hid the game (false) or showed it again (true).
    void OnGameVisibilityChanged(bool isGameShown);

    // Cross-promotion: the list of the maker's other games, cached under "cpvideo" and refreshed from
    // the server at `urlAds` (empty: cross-promotion is off and nothing is ever requested), and the
    // trailer player.
    static constexpr const char* kCacheKey = "cpvideo";

    engine::Ref<CPVideo> cpVideo;
    std::string urlAds;
    std::string packageApp;
    std::optional<B_Apps> cpApps;
    std::optional<B_App> currentCpApp;
    std::int32_t platform = 1;
    bool isLoaded = false;
    std::int32_t roll = 0;
    // How long and how much the list's download may take.
    engine::HttpRequest::Limits listLimits{.connectTimeout = std::chrono::seconds(5),
                                           .totalTimeout = std::chrono::seconds(10),
                                           .maxResponseBytes = CrossPromoList::kMaxBytes,
                                           .maxRedirects = 3};

    void LoadCPVideo();
    void ShowCPVideo();
    void HideCPVideo();
    // A random app of the list other than this game; none when there is no such app.
    std::optional<B_App> GetApp();
    bool crossPromotionOn() const { return !urlAds.empty(); }
    // The list's address for this game: `urlAds` + "?pkg=" + `packageApp` + "&plt=" + `platform`.
    std::string RequestUrl() const;
    bool downloadInFlight() const { return downloads_.inFlight(); }

  private:
    static constexpr int kTargetFrameRate = 30;

    // The analytics and social SDKs.
    static SDKController* Find();
    void CheckAnalyticsDependencies();
    void StartSocialSdk();
    // Shared with the dependency check's worker, which may answer after the controller is gone.
    std::shared_ptr<std::atomic<bool>> isFirebaseReady_ = std::make_shared<std::atomic<bool>>(false);
    // The time scale the game had when the social SDK hid it, to be given back when it shows it again.
    std::optional<double> timeScaleWhileShown_;

    // Cross-promotion.
    engine::Routine _LoadCPVideo();
    engine::HttpRequest ListRequest() const;
    void TakeAnswer(const std::string& body);
    bool HasOtherApp() const;

    CrossPromoDownloads downloads_;
};
