/*
 * Starts the attribution SDK on Android: identity first, then conversion data, the launch, and
 * last the opening event.
 */
#include "servicekit/attribution/AppsflyerAndroidService.h"

#include "core/KOZ.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace vornex {

void AppsflyerAndroidService::Init(const std::string& devKey, const std::string& appId) {
    engine::Log::Info("AppsFlyer: starting the attribution SDK");
    engine::Attribution& sdk = Sdk();
    sdk.SetDevKey(devKey);
    // The appId argument is not used here; it only appears in the closing log line.
    sdk.SetAppId(world().Get<engine::Application>().packageId());
    sdk.Init(devKey, object().name());
    // Conversion data goes to a fixed receiver name, while Init above takes this object's own.
    RequestConversionData(kConversionReceiver);
    sdk.TrackAppLaunch();
    SetInitialized();
    LogEvent(kOpenSession);
    KOZ::Log("AppsFlyer: started for app " + appId);
}

void AppsflyerAndroidService::AppsFlyerTrackerCallbacks() {
    LogEvent("af_android_conversion");
}

}  // namespace vornex
