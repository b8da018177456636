#pragma once

#include "engine/platform/Application.h"
#include "servicekit/attribution/AppsflyerEditorService.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/StartupServiceAttribute.h"

namespace vornex {

// The attribution service of the Linux desktop. Its platform code is none of the kit's own, and a
// desktop run should report as a development desktop does rather than go without a sink.
class AppsflyerLinuxService : public AppsflyerEditorService {
  public:
    static constexpr int kPlatform = engine::Application::kLinuxDesktop;

    static InjectServiceAttribute InjectService() {
        InjectServiceAttribute mark;
        mark.TargetPlatform = kPlatform;
        mark.Package = kPackage;
        return mark;
    }
    static StartupServiceAttribute StartupService() { return {}; }
};

}  // namespace vornex
