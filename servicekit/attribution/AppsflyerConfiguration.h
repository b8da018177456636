#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vornex {

// The attribution keys, from the configuration asset "appsflyer":
//   { "devKey": "...", "appId": "..." }
// The key lives in the asset, never in code, and is never written to the log.
struct AppsflyerConfiguration {
    static constexpr size_t kMaxLength = 128;

    std::string devKey;
    std::string appId;

    // None unless both are texts of a sane length.
    static std::optional<AppsflyerConfiguration> FromJson(const nlohmann::ordered_json& document);
};

}  // namespace vornex
