#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
// cover: analytics forwarding, and the cross-promotion of the maker's other games.
class SDKController : public engine::Component {
  public:
    static SDKController* Instance();
    static void SendFirebaseAnalytics(const std::string& eventName, const std::string& parameterName,
                                      const std::string& parameterValue);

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

    void Init();
    void LoadCPVideo();
    void ShowCPVideo();
    void HideCPVideo();
    // A random app of the list other than this game; none when there is no such app.
    std::optional<B_App> GetApp();
    bool crossPromotionOn() const { return !urlAds.empty(); }
    // The list's address for this game: `urlAds` + "?pkg=" + `packageApp` + "&plt=" + `platform`.
    std::string RequestUrl() const;
    bool downloadInFlight() const { return downloads_.inFlight(); }

  protected:
    void Awake() override;

  private:
    engine::Routine _LoadCPVideo();
    engine::HttpRequest ListRequest() const;
    void TakeAnswer(const std::string& body);
    bool HasOtherApp() const;

    CrossPromoDownloads downloads_;
};
