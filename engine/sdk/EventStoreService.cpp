/*
 * Stamps events with a clock and passes them to the current store. Both have a fallback, so Record
 * needs no null checks.
 */
#include "engine/sdk/EventStoreService.h"

#include "engine/sdk/MemoryEventStore.h"

namespace engine {

EventStoreService::EventStoreService() : store_(std::make_shared<MemoryEventStore>()), clock_(SystemNow) {}

void EventStoreService::SetStore(std::shared_ptr<EventStore> store) {
    // Events in the replaced store are not carried over to the new one.
    store_ = store ? std::move(store) : std::make_shared<MemoryEventStore>();
}

void EventStoreService::SetClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock(SystemNow);
}

bool EventStoreService::Record(std::string_view sink, std::string_view name,
                               nlohmann::ordered_json parameters) {
    StoredEvent event;
    event.time = clock_();
    event.sink = sink;
    event.name = name;
    event.parameters = std::move(parameters);
    return store_->Append(event);
}

EventTime EventStoreService::SystemNow() {
    // Floor always rounds down to a whole millisecond: 12.9 ms becomes 12 ms.
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace engine
