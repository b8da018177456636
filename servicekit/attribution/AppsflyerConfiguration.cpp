/*
 * Reads the two attribution keys from a JSON document, giving both or nothing.
 */
#include "servicekit/attribution/AppsflyerConfiguration.h"

namespace vornex {

namespace {

std::optional<std::string> Text(const nlohmann::ordered_json& document, const char* name) {
    auto it = document.find(name);
    // A missing key and a value of another type, such as a number, end the same way; no conversion
    // is tried.
    if (it == document.end() || !it->is_string()) return std::nullopt;
    std::string text = it->get<std::string>();
    // Counted in bytes: 128 passes, 129 is refused. An empty text passes too.
    if (text.size() > AppsflyerConfiguration::kMaxLength) return std::nullopt;
    return text;
}

}  // namespace

std::optional<AppsflyerConfiguration> AppsflyerConfiguration::FromJson(
    const nlohmann::ordered_json& document) {
    if (!document.is_object()) return std::nullopt;
    std::optional<std::string> devKey = Text(document, "devKey");
    std::optional<std::string> appId = Text(document, "appId");
    if (!devKey || !appId) return std::nullopt;
    return AppsflyerConfiguration{*devKey, *appId};
}

}  // namespace vornex
