#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture a share bridge was handed, checked before it goes anywhere: strict Base64, at most
// kMaxBytes once decoded, and a JPEG from its start marker to its end marker.
struct SharedPicture {
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    std::vector<std::byte> jpeg;

    // The picture, or none with the reason in `why`.
    static std::optional<SharedPicture> FromBase64(std::string_view text, std::string& why);
};

}  // namespace engine
