/*
 * Sends one shop event with four texts from the context, looking the sink up on each call and
 * logging an error when there is none.
 */
#include "servicekit/analytics/IAPAnalytics.h"

#include "engine/platform/Log.h"
#include "servicekit/analytics/EventParams.h"
#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/core/Bootstrap.h"

namespace vornex {

void IAPAnalytics::LogEvent(const std::string& eventName) {
    IAnalytics* analytics = Bootstrap::GetService<IAnalytics>();
    if (!analytics) {
        engine::Log::Error("Analytics Service is not available");
        return;
    }
    // The texts are copied into the list, and an unset one keeps its key with an empty value, so
    // there are four entries each time.
    analytics->LogEvent(eventName, {{"item_source", TextValue(m_context.ItemSource)},
                                    {"screen", TextValue(m_context.Screen)},
                                    {"order", TextValue(m_context.Order)},
                                    {"package", TextValue(m_context.Package)}});
}

}  // namespace vornex
