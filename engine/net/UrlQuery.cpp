/*
 * Percent-encodes keys and values byte by byte and joins them onto an address. Append passes both
 * halves of each pair through Encode, so the only bare separators it adds are its own; the base is
 * copied as it stands.
 */
#include "engine/net/UrlQuery.h"

namespace engine {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlQuery::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (Unreserved(byte)) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: a space, 0x20, becomes %20, and a two-byte UTF-8
            // character becomes two escapes.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

std::string UrlQuery::Append(const std::string& base, const Parameters& parameters) {
    std::string url = base;
    // Only the first pair can need '?'. With no parameters the base comes back unchanged.
    char separator = base.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : parameters) {
        url += separator;
        url += Encode(key);
        url += '=';
        url += Encode(value);
        separator = '&';
    }
    return url;
}

}  // namespace engine
