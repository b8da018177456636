/*
 * Gives the editor's attribution service the marks that have the container create and start it on
 * platform code 7, adding no behaviour of its own.
 */
#pragma once

#include "servicekit/attribution/AppsflyerEditorService.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/StartupServiceAttribute.h"

namespace vornex {

// The attribution service of development desktops on Windows.
class AppsflyerWindowsService : public AppsflyerEditorService {
  public:
    static constexpr int kPlatform = 7;

    static InjectServiceAttribute InjectService() {
        InjectServiceAttribute mark;
        mark.TargetPlatform = kPlatform;
        // Switching this package off in the on/off list keeps the service from being created.
        mark.Package = kPackage;
        return mark;
    }
    static StartupServiceAttribute StartupService() { return {}; }
};

}  // namespace vornex
