#pragma once

#include <deque>

#include "engine/sdk/EventStore.h"

namespace engine {

// An event store that lasts as long as the run: where the events go when no data folder holds a
// store of its own (tests, a folder that cannot be written).
class MemoryEventStore : public EventStore {
  public:
    MemoryEventStore() = default;
    explicit MemoryEventStore(Limits limits) : limits_(limits) {}

    bool Append(const StoredEvent& event) override;
    std::vector<StoredEvent> Oldest(std::size_t limit) override;
    std::size_t Remove(std::span<const std::int64_t> ids) override;
    std::size_t RemoveThrough(std::int64_t id) override;
    std::size_t size() override { return events_.size(); }
    std::uint64_t dropped() override { return dropped_; }

  private:
    Limits limits_;
    std::deque<StoredEvent> events_;
    std::int64_t lastId_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
