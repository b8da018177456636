#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "servicekit/core/IStartup.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/ServiceConfigurationAttribute.h"
#include "servicekit/core/StartupServiceAttribute.h"

namespace vornex {

// Starts the ad-mediation SDK with the app key of the "ironsource" asset and keeps it told when the
// application pauses and resumes. Without the asset the SDK stays unstarted and no ad ever loads.
class IronSourceService : public engine::Component, public IStartup {
  public:
    static constexpr const char* kPackage = "ZabIronSource";

    static InjectServiceAttribute InjectService() {
        InjectServiceAttribute mark;
        mark.Package = kPackage;
        return mark;
    }
    static StartupServiceAttribute StartupService() { return {}; }
    static ServiceConfigurationAttribute ServiceConfiguration() {
        return {"ironsource", "IronSourceConfiguration"};
    }

    // The ad units the SDK is started with, in this order.
    static std::vector<std::string> AdUnits();

    void Startup() override;

  protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace vornex
