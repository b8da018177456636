/*
 * Decodes Base64 text under a size cap, then checks the bytes at both ends for JPEG markers; the
 * image data between them is not examined.
 */
#include "engine/sdk/SharedPicture.h"

#include "engine/platform/Base64.h"

namespace engine {

namespace {

// The length test comes first because the later indexes rely on it.
bool IsJpeg(const std::vector<std::byte>& bytes) {
    constexpr std::byte kMarker{0xff};
    return bytes.size() >= 4 && bytes[0] == kMarker && bytes[1] == std::byte{0xd8} && bytes[2] == kMarker &&
           bytes[bytes.size() - 2] == kMarker && bytes.back() == std::byte{0xd9};
}

}  // namespace

std::optional<SharedPicture> SharedPicture::FromBase64(std::string_view text, std::string& why) {
    std::optional<std::vector<std::byte>> bytes = Base64::Decode(text, kMaxBytes);
    if (!bytes) {
        // Four characters carry three bytes, so 11,184,812 characters stand for 8,388,609 bytes,
        // one over the limit.
        why = text.size() / 4 * 3 > kMaxBytes ? "larger than a shared picture may be" : "not strict Base64";
        return std::nullopt;
    }
    if (!IsJpeg(*bytes)) {
        why = "not a JPEG picture";
        return std::nullopt;
    }
    return SharedPicture{std::move(*bytes)};
}

}  // namespace engine
