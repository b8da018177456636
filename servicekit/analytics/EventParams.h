#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vornex {

// A parameter value of an analytics event: none (a text never set), text, a whole number or a yes/no.
using AnalyticsValue = std::variant<std::monostate, std::string, int, bool>;
// An event's parameters in the order they were added, which sinks keep.
using EventParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// A text that may never have been set, as a value.
inline AnalyticsValue TextValue(const std::optional<std::string>& text) {
    return text ? AnalyticsValue(*text) : AnalyticsValue();
}

}  // namespace vornex
