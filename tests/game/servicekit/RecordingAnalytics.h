/*
 * Records analytics events in arrival order for tests to read back, noting which of the two
 * LogEvent forms delivered each one.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/PlainService.h"

// An analytics sink that keeps every event it is given, in a form a test can compare.
class RecordingAnalytics : public vornex::PlainService, public vornex::IAnalytics {
  public:
    static vornex::InjectServiceAttribute InjectService() { return {}; }

    struct Event {
        std::string name;
        vornex::EventParams params;
        // Tells an event sent without parameters from one sent with an empty list, since params is
        // empty in both cases.
        bool withParams = false;
    };

    void LogEvent(const std::string& eventName) override { events.push_back({eventName, {}, false}); }
    void LogEvent(const std::string& eventName, const vornex::EventParams& param) override {
        events.push_back({eventName, param, true});
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Event& event : events)
            out.push_back(event.name);
        return out;
    }

    // Grows with each report and is not cleared here. A reference to an element may dangle after
    // the next event.
    std::vector<Event> events;
};
