/*
 * Renders a stored event as JSON or text, with its time to the millisecond.
 */
#include "engine/sdk/StoredEvent.h"

#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/sdk/WallTime.h"

namespace engine {

nlohmann::ordered_json StoredEvent::AsJson() const {
    return {{"time", FormatTime(time)}, {"sink", sink}, {"name", name}, {"parameters", parameters}};
}

std::string StoredEvent::ParametersText() const {
    return DumpJson(parameters);
}

std::string StoredEvent::FormatTime(EventTime time) {
    // Floor rounds towards the past, so the remainder stays within 0 to 999 even before 1970: -250
    // ms gives second -1 and 750 ms.
    const WallTime seconds = std::chrono::floor<std::chrono::seconds>(time);
    std::string text = FormatWallTime(seconds);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", int((time - seconds).count()));
    // The whole-second text ends in Z, which must go before the fraction is added: "10:00:00Z"
    // becomes "10:00:00.250Z".
    text.pop_back();
    return text + millis;
}

}  // namespace engine
