#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Bounds on what ParseJson will build, so a hostile or damaged file costs at most this much.
struct JsonLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Nested arrays and objects; a bare scalar is depth 0, `[]` is depth 1.
    int maxDepth = 64;
};

// The document, or nullopt when the text is malformed, is not valid UTF-8, or breaks a limit.
// Limits are enforced while parsing, before anything too big or too deep is built. Never throws.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, JsonLimits limits = {});

// Compact when indent is negative. Invalid UTF-8 in strings comes out as U+FFFD instead of throwing;
// the result is empty only if memory runs out.
std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace engine
