#include "servicekit/GameModule.h"

#include "servicekit/adunits/IronSourceInterstitial.h"
#include "servicekit/adunits/IronSourceRewardedVideo.h"
#include "servicekit/adunits/IronSourceService.h"
#include "servicekit/adunits/IronsourceBanner.h"
#include "servicekit/attribution/AppsflyerAndroidService.h"
#include "servicekit/attribution/AppsflyerIosService.h"
#include "servicekit/attribution/AppsflyerLinuxService.h"
#include "servicekit/attribution/AppsflyerMacService.h"
#include "servicekit/attribution/AppsflyerWindowsService.h"
#include "servicekit/core/ConfigurationService.h"
#include "servicekit/core/DoOnMainThread.h"

namespace vornex {

// Declaration order is discovery order, and the start-up pass follows it unsorted, so a new class goes
// where it is declared. The attribution services go after the configuration loader; the Linux desktop's,
// which the kit never had, goes after the kit's own.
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
            ServiceRegistration::Of<AppsflyerAndroidService>("vornex::AppsflyerAndroidService"),
            ServiceRegistration::Of<AppsflyerWindowsService>("vornex::AppsflyerWindowsService"),
            ServiceRegistration::Of<AppsflyerMacService>("vornex::AppsflyerMacService"),
            ServiceRegistration::Of<AppsflyerIosService>("vornex::AppsflyerIosService"),
            ServiceRegistration::Of<AppsflyerLinuxService>("vornex::AppsflyerLinuxService"),
        }};
    return module;
}

}  // namespace vornex
