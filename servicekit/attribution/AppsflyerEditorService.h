#pragma once

#include <string>

#include "servicekit/attribution/AppsflyerService.h"

namespace vornex {

// The attribution service of development desktops: no SDK, only a log line for each event, so a
// developer sees what a device would send. It never counts as initialised.
class AppsflyerEditorService : public AppsflyerService {
  public:
    void Init(const std::string& devKey, const std::string& ituneId) override;
    void LogEvent(const std::string& eventName) override;
    // "[Editor] LogEvent <name> params: key=value, key=value, "
    void LogEvent(const std::string& eventName, const EventParams& param) override;
    void AppsFlyerTrackerCallbacks() override;
};

}  // namespace vornex
