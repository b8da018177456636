/*
 * Sends each event to two places in turn: first the analytics record, then the attribution service
 * found through the container. Both overloads wrap their text pairs and meet in Send, so the
 * record is written even when there is no service.
 */
#include "services/AnalyticsManager.h"

#include "core/KOZ.h"
#include "engine/sdk/AnalyticsRecord.h"
#include "servicekit/analytics/EventParams.h"
#include "servicekit/attribution/AppsflyerService.h"
#include "servicekit/core/Bootstrap.h"

void AnalyticsManager::SendAppsFlyerAnalytics(const std::string& eventName, const std::string& paramName01,
                                              const std::string& progression01) {
    Send(eventName, {{paramName01, progression01}});
}

void AnalyticsManager::SendAppsFlyerAnalytics(const std::string& eventName, const std::string& paramName01,
                                              const std::string& progression01,
                                              const std::string& paramName02,
                                              const std::string& progression02) {
    // Refused before Send, so neither the record nor the service sees the event. Only the names
    // are compared; equal values are fine.
    if (paramName01 == paramName02) {
        KOZ::LogWarning("Analytics event \"" + eventName + "\" names \"" + paramName01 +
                        "\" twice; not sent");
        return;
    }
    Send(eventName, {{paramName01, progression01}, {paramName02, progression02}});
}

void AnalyticsManager::Send(const std::string& eventName, const vornex::EventParams& params) {
    // The dump's record keeps one parameter an event, which is all the game's own events have.
    const auto& [name, value] = params.front();
    engine::AnalyticsRecord::Add(engine::AnalyticsRecord::Sink::Attribution, eventName, name,
                                 std::get<std::string>(value));
    vornex::AppsflyerService* sink = vornex::Bootstrap::GetService<vornex::AppsflyerService>();
    if (!sink) {
        // Once: switched off in the on/off list, it stays off for the run.
        if (!missingSinkTold_)
            KOZ::LogWarning("No attribution service: \"" + eventName +
                            "\" and the events after it reach only the analytics SDK");
        missingSinkTold_ = true;
        return;
    }
    sink->LogEvent(eventName, params);
}
