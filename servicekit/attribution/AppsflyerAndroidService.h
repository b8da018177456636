#pragma once

#include <string>

#include "servicekit/attribution/AppsflyerService.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/StartupServiceAttribute.h"

namespace vornex {

// The attribution start-up on Android devices. The SDK is given the running app's own package
// identifier: the store knows the app by that, whatever the asset says.
class AppsflyerAndroidService : public AppsflyerService {
  public:
    static constexpr int kPlatform = 11;
    static constexpr const char* kConversionReceiver = "StartUp";

    static InjectServiceAttribute InjectService() {
        InjectServiceAttribute mark;
        mark.TargetPlatform = kPlatform;
        mark.Package = kPackage;
        return mark;
    }
    static StartupServiceAttribute StartupService() { return {}; }

    void Init(const std::string& devKey, const std::string& appId) override;
    void AppsFlyerTrackerCallbacks() override;
};

}  // namespace vornex
