#pragma once

#include <string>

#include "servicekit/analytics/IAnalytics.h"

namespace vornex {

// The attribution service: the kit's analytics sink, started on each platform its own way.
class IAppsflyerService : public IAnalytics {
  public:
    virtual void Init(const std::string& devKey, const std::string& ituneId) = 0;
    // The SDK's answer to the conversion request.
    virtual void AppsFlyerTrackerCallbacks() = 0;
};

}  // namespace vornex
