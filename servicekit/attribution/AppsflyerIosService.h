#pragma once

#include <string>

#include "servicekit/attribution/AppsflyerService.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/StartupServiceAttribute.h"

namespace vornex {

// The attribution start-up on iOS devices, where the app is known by the store identifier of the asset.
class AppsflyerIosService : public AppsflyerService {
  public:
    static constexpr int kPlatform = 8;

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
