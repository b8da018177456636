/*
 * Converts between bytes and Base64 text by packing three bytes, or four 6-bit symbols, into one
 * 24-bit group. Decode looks symbols up in a reverse table built at compile time from the alphabet
 * that Encode indexes, so the two directions cannot disagree.
 */
#include "engine/platform/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeValues() {
    std::array<int, 256> values{};
    // Every entry starts as the marker, since a zero would read as 'A'. '=' keeps it too, so
    // padding anywhere but the end is refused.
    for (int& value : values)
        value = kNotInAlphabet;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = int(i);
    return values;
}

constexpr std::array<int, 256> kValues = MakeValues();

}  // namespace

std::optional<std::vector<std::byte>> Base64::Decode(std::string_view text, std::size_t maxBytes) {
    if (text.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // "TWE=" has one padding sign, so 4 / 4 * 3 - 1 = 2 bytes. Empty text gives 0 and decodes to
    // no bytes.
    const std::size_t size = text.size() / 4 * 3 - padding;
    if (size > maxBytes) return std::nullopt;
    std::vector<std::byte> bytes;
    bytes.reserve(size);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        const std::size_t symbols = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int value = i < symbols ? kValues[static_cast<unsigned char>(text[at + i])] : 0;
            if (value == kNotInAlphabet) return std::nullopt;
            group = group << 6 | std::uint32_t(value);
        }
        // The bits that padding leaves over must be zero, or two texts would give the same bytes.
        if (last && (padding == 1 ? group & 0xff : padding == 2 ? group & 0xffff : 0)) return std::nullopt;
        for (std::size_t i = 0; i < 3 - (last ? padding : 0); ++i)
            bytes.push_back(std::byte(group >> (16 - 8 * i) & 0xff));
    }
    return bytes;
}

std::string Base64::Encode(const std::vector<std::byte>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? std::uint32_t(bytes[at + i]) : 0);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? kAlphabet[group >> (18 - 6 * i) & 0x3f] : '=';
    }
    return text;
}

}  // namespace engine
