#include "servicekit/attribution/AppsflyerEditorService.h"

#include "engine/platform/Log.h"

namespace vornex {

void AppsflyerEditorService::Init(const std::string&, const std::string&) {
    LogEvent(kOpenSession);
}

void AppsflyerEditorService::LogEvent(const std::string& eventName) {
    engine::Log::Info("[Editor] LogEvent " + eventName);
}

// Named, unlike the line it grew from: a run of parameter lists says nothing without their events.
void AppsflyerEditorService::LogEvent(const std::string& eventName, const EventParams& param) {
    std::string line = "[Editor] LogEvent " + eventName + " params: ";
    for (const auto& [key, value] : param)
        line += key + "=" + ValueText(value) + ", ";
    engine::Log::Info(line);
}

void AppsflyerEditorService::AppsFlyerTrackerCallbacks() {
    LogEvent("af_editor_conversion");
}

}  // namespace vornex
