#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/sdk/EventStore.h"

namespace engine {

// Where the sinks find the event store: world.Get<EventStoreService>(). Until the program puts the data
// folder's store in, events are kept in memory for the run. Record stamps each event with the wall
// clock, which a test may replace.
class EventStoreService {
  public:
    using Clock = std::function<EventTime()>;

    EventStoreService();

    EventStore& store() { return *store_; }
    // None puts an empty store in memory back.
    void SetStore(std::shared_ptr<EventStore> store);
    // None puts back the system clock.
    void SetClock(Clock clock);

    // Keeps one event of `sink` at the present moment; false when the store refused or failed it.
    bool Record(std::string_view sink, std::string_view name, nlohmann::ordered_json parameters);

  private:
    static EventTime SystemNow();

    std::shared_ptr<EventStore> store_;
    Clock clock_;
};

}  // namespace engine
