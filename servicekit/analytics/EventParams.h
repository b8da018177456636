#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vornex {

// A parameter value of an analytics event: text or a whole number.
using AnalyticsValue = std::variant<std::string, int>;
// An event's parameters in the order they were added, which sinks keep.
using EventParams = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace vornex
