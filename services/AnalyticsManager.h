#pragma once

#include <string>

#include "core/SingletonComponent.h"

// The game's analytics facade over the attribution sink.
class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
  public:
    void SendAppsFlyerAnalytics(const std::string& eventName, const std::string& paramName01,
                                const std::string& progression01);
};
