#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/sdk/StoredEvent.h"

namespace engine {

// Where the analytics-like sinks keep their events until they are sent on: append-only, oldest first,
// within a bound. When the bound is reached the oldest events make room and are counted as dropped, so
// a reader can tell that something is missing. An uploader reads a batch of the oldest with their ids
// and removes exactly those once the other side has them; an upload that fails removes nothing and
// sends the same events again later (at least once). Main thread only.
class EventStore {
  public:
    // The sinks, by the names they are stored under.
    static constexpr std::string_view kAnalyticsSink = "analytics";
    static constexpr std::string_view kSocialSink = "social";
    static constexpr std::string_view kAttributionSink = "attribution";

    // What one store may hold. An event whose name and parameters (as JSON text) exceed the event
    // bound is refused, and counted as dropped.
    struct Limits {
        std::size_t maxEvents = 10000;
        std::size_t maxEventBytes = 4096;
    };

    EventStore() = default;
    virtual ~EventStore() = default;
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Keeps a copy of the event under a new id (its own id is ignored). False when it was refused or
    // could not be written; the store is then as before, apart from the drop count.
    virtual bool Append(const StoredEvent& event) = 0;
    // Up to `limit` of the oldest events, oldest first, each with its id.
    virtual std::vector<StoredEvent> Oldest(std::size_t limit) = 0;
    // Removes the events with these ids; ids no longer held are passed over. The number removed.
    virtual std::size_t Remove(std::span<const std::int64_t> ids) = 0;
    // Removes every event up to and including `id`. The number removed.
    virtual std::size_t RemoveThrough(std::int64_t id) = 0;
    virtual std::size_t size() = 0;
    // Events dropped to stay within the limits since the store was first made.
    virtual std::uint64_t dropped() = 0;

    // Whether the event fits the limits on its own.
    static bool Fits(const StoredEvent& event, const Limits& limits);
};

}  // namespace engine
