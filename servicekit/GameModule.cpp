#include "servicekit/GameModule.h"

#include "servicekit/adunits/IronSourceInterstitial.h"
#include "servicekit/adunits/IronSourceRewardedVideo.h"
#include "servicekit/adunits/IronSourceService.h"
#include "servicekit/adunits/IronsourceBanner.h"
#include "servicekit/core/ConfigurationService.h"
#include "servicekit/core/DoOnMainThread.h"

namespace vornex {

// Declaration order is discovery order, and the start-up pass follows it unsorted, so a new class goes
// where it is declared. The attribution services go after the configuration loader.
const ServiceModule& GameModule::Services() {
    static const ServiceModule module{
        std::string(kName),
        {
            ServiceRegistration::Of<IronsourceBanner>("vornex::IronsourceBanner"),
            ServiceRegistration::Of<IronSourceInterstitial>("vornex::IronSourceInterstitial"),
            ServiceRegistration::Of<IronSourceRewardedVideo>("vornex::IronSourceRewardedVideo"),
            ServiceRegistration::Of<IronSourceService>("vornex::IronSourceService"),
            ServiceRegistration::Of<DoOnMainThread>("vornex::DoOnMainThread"),
            ServiceRegistration::Of<ConfigurationService>("vornex::ConfigurationService"),
        }};
    return module;
}

}  // namespace vornex
