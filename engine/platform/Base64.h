#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 of RFC 4648, strictly: the standard alphabet, padded to whole quartets, no whitespace or
// line breaks, and unused bits zero, so each byte string has exactly one accepted text.
class Base64 {
  public:
    Base64() = delete;

    // The bytes, or none when the text is not strict Base64 or would decode to more than `maxBytes`
    // (checked before anything is decoded).
    static std::optional<std::vector<std::byte>> Decode(std::string_view text, std::size_t maxBytes);
    static std::string Encode(const std::vector<std::byte>& bytes);
};

}  // namespace engine
