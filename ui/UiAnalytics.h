#pragma once

#include <string>

// The screens report every event to both analytics sinks, the attribution one and the SDK's own, with
// the same name, parameter and value, so the two dashboards count the same things.
class UiAnalytics {
  public:
    UiAnalytics() = delete;

    static void Report(const std::string& eventName, const std::string& parameter, const std::string& value);
};
