/*
 * Sends two fixed test events to the analytics service and echoes each in the log. Both senders go
 * through IsValid first, which reports a missing service.
 */
#include "services/sample/AnalyticsSample.h"

#include <string>

#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/core/Bootstrap.h"
#include "services/sample/LogDisplay.h"

bool AnalyticsSample::IsValid() {
    if (vornex::Bootstrap::GetService<vornex::IAnalytics>()) return true;
    if (LogDisplay* log = logger.get())
        log->LogError(
            "[Analytics] The analytics service is not available. Did you add the Bootstrap "
            "component to the scene?");
    return false;
}

// The check must come first, because the service pointer fetched on the next line is used without
// a null test.
void AnalyticsSample::LogFBEvent() {
    if (!IsValid()) return;
    vornex::Bootstrap::GetService<vornex::IAnalytics>()->LogEvent(kTestEvent);
    if (LogDisplay* log = logger.get()) log->Log(std::string("Log custom event: ") + kTestEvent, "INFO");
}

void AnalyticsSample::LogFBEvent2() {
    if (!IsValid()) return;
    // This event carries one parameter, message = hi, and the log line repeats that pair by hand,
    // so the two must be changed together.
    vornex::Bootstrap::GetService<vornex::IAnalytics>()->LogEvent(kTestEvent2,
                                                                  {{"message", std::string("hi")}});
    if (LogDisplay* log = logger.get())
        log->Log(std::string("Log custom event: ") + kTestEvent2 + " \n" + "message" + " = " + "hi", "INFO");
}
