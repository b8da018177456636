#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Builds the query part of an address from keys and values, each percent-encoded, so that no value can
// add a parameter, end the query or change the path.
class UrlQuery {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // RFC 3986: letters, digits and "-._~" stay, every other byte becomes %XX.
    static std::string Encode(std::string_view text);
    // `base` + "?" + "k=v&k=v", or "&" when `base` already has a query.
    static std::string Append(const std::string& base, const Parameters& parameters);
};

}  // namespace engine
