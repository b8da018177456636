#include "services/AnalyticsManager.h"

#include "engine/sdk/AnalyticsRecord.h"

void AnalyticsManager::SendAppsFlyerAnalytics(const std::string& eventName, const std::string& paramName01,
                                              const std::string& progression01) {
    engine::AnalyticsRecord::Add(engine::AnalyticsRecord::Sink::Attribution, eventName, paramName01,
                                 progression01);
}
