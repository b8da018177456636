#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Milliseconds since 1970 in UTC: when an event happened on the player's calendar.
using EventTime = std::chrono::sys_time<std::chrono::milliseconds>;

// One event kept for a sink until it is sent on: which sink, what happened and when.
struct StoredEvent {
    // Given by the store, increasing in the order of appending and never used twice; 0 until stored.
    std::int64_t id = 0;
    EventTime time{};
    std::string sink;
    std::string name;
    // An object of named values.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();

    // {"time": "2024-05-01T10:00:00.250Z", "sink": ..., "name": ..., "parameters": {...}}: how a person
    // reads the store.
    nlohmann::ordered_json AsJson() const;
    // The parameters as JSON text; text that is not UTF-8 is kept with replacement characters.
    std::string ParametersText() const;
    static std::string FormatTime(EventTime time);
};

}  // namespace engine
