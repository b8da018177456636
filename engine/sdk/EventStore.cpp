/*
 * Decides whether a single event is small enough to store.
 */
#include "engine/sdk/EventStore.h"

namespace engine {

bool EventStore::Fits(const StoredEvent& event, const Limits& limits) {
    // Parameters must be a JSON object; an array or null is refused whatever its size.
    if (!event.parameters.is_object()) return false;
    return event.name.size() + event.sink.size() + event.ParametersText().size() <= limits.maxEventBytes;
}

}  // namespace engine
