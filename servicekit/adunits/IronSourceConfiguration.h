#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vornex {

// The ad-mediation keys, from the configuration asset "ironsource":
//   { "appKeyIos": "...", "appKeyAndroid": "...", "consent": false }
// Keys live in the asset, never in code, and are never written to the log.
struct IronSourceConfiguration {
    static constexpr size_t kMaxKeyLength = 128;

    std::string appKeyIos;
    std::string appKeyAndroid;
    bool consent = false;

    const std::string& GetKey() const { return appKeyAndroid; }

    // None unless both keys are texts of a sane length and any consent given is true or false.
    static std::optional<IronSourceConfiguration> FromJson(const nlohmann::ordered_json& document);
};

}  // namespace vornex
