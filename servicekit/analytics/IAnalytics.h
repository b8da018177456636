#pragma once

#include <string>

#include "servicekit/analytics/EventParams.h"

namespace vornex {

// The kit's analytics sink, looked up through the container on every report.
class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const EventParams& param) = 0;
};

}  // namespace vornex
