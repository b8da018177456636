/*
 * Starts the attribution SDK on iOS, setting key and app id before the launch is tracked.
 */
#include "servicekit/attribution/AppsflyerIosService.h"

#include "engine/scene/Object.h"

namespace vornex {

void AppsflyerIosService::Init(const std::string& devKey, const std::string& appId) {
    engine::Attribution& sdk = Sdk();
    sdk.SetDevKey(devKey);
    sdk.SetAppId(appId);
    // The receiver is this object's own name, so renaming the object changes it.
    RequestConversionData(object().name());
    sdk.TrackAppLaunch();
    SetInitialized();
    LogEvent(kOpenSession);
}

void AppsflyerIosService::AppsFlyerTrackerCallbacks() {
    LogEvent("af_ios_conversion");
}

}  // namespace vornex
