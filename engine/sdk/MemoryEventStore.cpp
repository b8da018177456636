/*
 * Keeps events in a bounded queue, oldest at the front. Append hands out rising ids and makes room
 * by dropping from the front; a reader takes a batch with Oldest and then deletes it by id.
 */
#include "engine/sdk/MemoryEventStore.h"

#include <algorithm>

namespace engine {

bool MemoryEventStore::Append(const StoredEvent& event) {
    // Checked before any eviction, so an event that does not fit costs no stored one. The zero
    // limit must stop here too, or pop_front would run on an empty queue.
    if (!Fits(event, limits_) || limits_.maxEvents == 0) {
        ++dropped_;
        return false;
    }
    if (events_.size() >= limits_.maxEvents) {
        events_.pop_front();
        ++dropped_;
    }
    StoredEvent& kept = events_.emplace_back(event);
    kept.id = ++lastId_;
    // Read back as the file would give it, so both stores hand an uploader the same text.
    kept.parameters = nlohmann::ordered_json::parse(event.ParametersText());
    return true;
}

std::vector<StoredEvent> MemoryEventStore::Oldest(std::size_t limit) {
    // Asking for more than is stored returns everything, and an empty store gives an empty list.
    const std::size_t count = std::min(limit, events_.size());
    return {events_.begin(), events_.begin() + std::ptrdiff_t(count)};
}

std::size_t MemoryEventStore::Remove(std::span<const std::int64_t> ids) {
    const std::size_t before = events_.size();
    std::erase_if(events_, [ids](const StoredEvent& event) {
        return std::find(ids.begin(), ids.end(), event.id) != ids.end();
    });
    return before - events_.size();
}

std::size_t MemoryEventStore::RemoveThrough(std::int64_t id) {
    const std::size_t before = events_.size();
    std::erase_if(events_, [id](const StoredEvent& event) { return event.id <= id; });
    return before - events_.size();
}

}  // namespace engine
