/*
 * Turns a parsed JSON document into two keys and a consent flag, or into nothing if a field is
 * malformed, so callers never receive a half-filled configuration.
 */
#include "servicekit/adunits/IronSourceConfiguration.h"

namespace vornex {

namespace {

// A missing name, a value that is not text and a text over 128 bytes all give none; exactly 128
// bytes passes.
std::optional<std::string> Key(const nlohmann::ordered_json& document, const char* name) {
    auto it = document.find(name);
    if (it == document.end() || !it->is_string()) return std::nullopt;
    std::string key = it->get<std::string>();
    if (key.size() > IronSourceConfiguration::kMaxKeyLength) return std::nullopt;
    return key;
}

}  // namespace

std::optional<IronSourceConfiguration> IronSourceConfiguration::FromJson(
    const nlohmann::ordered_json& document) {
    if (!document.is_object()) return std::nullopt;
    std::optional<std::string> ios = Key(document, "appKeyIos");
    std::optional<std::string> android = Key(document, "appKeyAndroid");
    if (!ios || !android) return std::nullopt;
    IronSourceConfiguration configuration{*ios, *android, false};
    // Leaving consent out keeps it false, while a null or a number there rejects the whole
    // document.
    auto consent = document.find("consent");
    if (consent != document.end()) {
        if (!consent->is_boolean()) return std::nullopt;
        configuration.consent = consent->get<bool>();
    }
    return configuration;
}

}  // namespace vornex
