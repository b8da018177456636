#pragma once

#include <optional>
#include <string>

namespace vornex {

// What a title fills in about the offer on screen before the purchase reporter sends a report.
struct IAPContext {
    std::optional<std::string> ItemSource;
    std::optional<std::string> Screen;
    std::optional<std::string> Order;
    std::optional<std::string> Package;
};

}  // namespace vornex
