/*
 * Registers a callback that writes the "ads" section of the state report, asking the SDK afresh on
 * each report.
 */
#include "engine/sdk/AdMediationRecord.h"

#include <nlohmann/json.hpp>

#include "engine/platform/StateReport.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdBannerStrip.h"
#include "engine/sdk/AdMediationService.h"
#include "engine/sdk/LocalAdMediation.h"

namespace engine {

void AdMediationRecord::Install(World& world) {
    world.Get<StateReport>().Add("ads", [&world](nlohmann::ordered_json& out) {
        AdMediationService* service = world.Find<AdMediationService>();
        auto* local = service ? dynamic_cast<LocalAdMediation*>(service->shared().get()) : nullptr;
        if (!local) {
            out["interstitial"] = "unknown";
            out["banner"] = "unknown";
            return;
        }
        out["interstitial"] = local->interstitialState();
        out["banner"] = local->bannerState();
        const AdBannerStrip* strip = local->banner();
        // With no strip the position is JSON null; in the "unknown" case above the key is absent.
        out["bannerPosition"] =
            strip ? nlohmann::ordered_json(AdBannerPositionName(strip->position())) : nullptr;
    });
}

}  // namespace engine
