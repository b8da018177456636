#include "services/AnalyticsManager.h"

void AnalyticsManager::SendAppsFlyerAnalytics(const std::string& /*eventName*/,
                                              const std::string& /*paramName01*/,
                                              const std::string& /*progression01*/) {}
