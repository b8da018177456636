/*
 * Brings up the ad SDK in one pass of Startup: find the configuration, hand over the consent, then
 * initialise with the key and the ad units. Pause changes take a separate path and are forwarded
 * whether or not Startup got as far as Init.
 */
#include "servicekit/adunits/IronSourceService.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdMediationService.h"
#include "servicekit/adunits/IronSourceConfiguration.h"
#include "servicekit/core/Bootstrap.h"
#include "servicekit/core/ConfigurationService.h"

namespace vornex {

std::vector<std::string> IronSourceService::AdUnits() {
    using engine::AdMediation;
    return {std::string(AdMediation::kRewardedVideo), std::string(AdMediation::kInterstitial),
            std::string(AdMediation::kOfferwall), std::string(AdMediation::kBanner)};
}

void IronSourceService::Startup() {
    // The lookup can come back null, so it is checked before use, and the log line is the trace of
    // why no ads appear.
    ConfigurationService* loader = Bootstrap::GetService<ConfigurationService>();
    if (!loader) {
        engine::Log::Error("IronSourceService: no configuration service; the ad SDK is not started");
        return;
    }
    std::shared_ptr<const IronSourceConfiguration> configuration =
        loader->GetConfiguration<IronSourceService, IronSourceConfiguration>();
    // This exit writes nothing to the log itself; consent, debug flag and Init are all skipped
    // together.
    if (!configuration) return;

    engine::AdMediation& sdk = world().Get<engine::AdMediationService>().sdk();
    // The player's consent as configured: granting it on everyone's behalf is not ours to do.
    sdk.SetConsent(configuration->consent);
    // Read once for two steps on either side of Init: adapter debugging is switched on before it,
    // the integration check runs after it.
    bool development = world().Get<engine::Application>().isDevelopmentBuild();
    if (development) sdk.SetAdaptersDebug(true);
    sdk.Init(configuration->GetKey(), AdUnits());
    if (development) sdk.ValidateIntegration();
}

void IronSourceService::OnApplicationPause(bool paused) {
    world().Get<engine::AdMediationService>().sdk().OnApplicationPause(paused);
}

}  // namespace vornex
