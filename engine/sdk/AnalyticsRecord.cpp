/*
 * Keeps the events sent to two sinks in memory as lists owned by a world, and shows them as a
 * section of that world's state report. Add reaches the record through the running world, so
 * nothing is kept where none was installed.
 */
#include "engine/sdk/AnalyticsRecord.h"

#include <nlohmann/json.hpp>

#include "engine/platform/StateReport.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {

nlohmann::ordered_json AsJson(const std::vector<AnalyticsRecord::Event>& events) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AnalyticsRecord::Event& event : events)
        list.push_back({event.name, event.parameter, event.value});
    return list;
}

}  // namespace

void AnalyticsRecord::Install(World& world) {
    AnalyticsRecord& record = world.Get<AnalyticsRecord>();
    // The callback holds a reference to the record and reads it when the report is made, so the
    // record must outlive the report's use of it.
    world.Get<StateReport>().Add("analytics", [&record](nlohmann::ordered_json& out) {
        out["attribution"] = AsJson(record.events(Sink::Attribution));
        out["sdk"] = AsJson(record.events(Sink::Sdk));
    });
}

void AnalyticsRecord::Add(Sink sink, const std::string& name, const std::string& parameter,
                          const std::string& value) {
    World* world = World::CurrentOrNull();
    AnalyticsRecord* record = world ? world->Find<AnalyticsRecord>() : nullptr;
    if (!record) return;
    (sink == Sink::Attribution ? record->attribution_ : record->sdk_).push_back({name, parameter, value});
}

}  // namespace engine
