/*
 * Turns text, bytes and floats into straight-alpha colours, and blends and compares them. The
 * parsers answer with nullopt for text they can't read, so callers pick their own fallback.
 * Nothing forces a Color to stay within 0..1: FromBytes and the blending results are stored as
 * computed, while ToHex and RelativeLuminance clamp for themselves. ContrastRatio is built on
 * RelativeLuminance, so it ignores alpha as well.
 */
#include "engine/ui/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The unsigned char casts matter: std::tolower is undefined for negative values, which plain
    // char can give for non-ASCII bytes.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Color Color::Clamped() const {
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
            std::clamp(a, 0.0f, 1.0f)};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // No extrapolation: a t of 1.2 gives `to` exactly as 1 would.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    std::array<int, 8> digits{};
    // Checking the length before the loop keeps every index inside the eight entries of `digits`.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Alpha starts at 255, so the three-channel forms come out opaque.
    std::array<int, 4> bytes{0, 0, 0, 255};
    bool shortForm = hex.size() <= 4;
    size_t channels = shortForm ? hex.size() : hex.size() / 2;
    // Multiplying by 17 repeats a short digit: 8 becomes 136, the same as "88". In the long form
    // "80" is 8 * 16 + 0 = 128.
    for (size_t c = 0; c < channels; ++c)
        bytes[c] = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr std::array<Named, 12> kNames{{{"white", White()},
                                                   {"black", Black()},
                                                   {"clear", Clear()},
                                                   {"red", Red()},
                                                   {"green", Green()},
                                                   {"blue", Blue()},
                                                   {"yellow", Yellow()},
                                                   {"cyan", Cyan()},
                                                   {"magenta", Magenta()},
                                                   {"gray", Gray()},
                                                   {"grey", Gray()},
                                                   {"orange", {1, 0.647f, 0, 1}}}};
    for (const Named& n : kNames)
        if (EqualsIgnoreCase(n.name, name)) return n.color;
    return std::nullopt;
}

Color Color::FromBytes(int red, int green, int blue, int alpha) {
    return {float(red) / 255.0f, float(green) / 255.0f, float(blue) / 255.0f, float(alpha) / 255.0f};
}

std::string Color::ToHex() const {
    // Rounds to the nearest step instead of truncating, so 0.5 becomes 127.5 and then 128, written
    // "80".
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Room for '#', eight digits and the terminator; the clamp in `byte` holds each channel to two
    // digits.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buffer;
}

Color Color::Over(const Color& below) const {
    const float alpha = std::clamp(a, 0.0f, 1.0f);
    // White at alpha 0.5 over black at 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and each channel is 0.5 /
    // 0.75, about 0.67.
    const float outAlpha = alpha + below.a * (1 - alpha);
    // With nothing visible in either layer, the division in `channel` would be by zero.
    if (outAlpha <= 0) return Clear();
    auto channel = [&](float top, float bottom) {
        return (top * alpha + bottom * below.a * (1 - alpha)) / outAlpha;
    };
    return {channel(r, below.r), channel(g, below.g), channel(b, below.b), outAlpha};
}

float Color::RelativeLuminance() const {
    auto linear = [](float c) {
        c = std::clamp(c, 0.0f, 1.0f);
        // Undoes the sRGB curve, since the weights below apply to linear light.
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

float Color::ContrastRatio(const Color& a, const Color& b) {
    const float la = a.RelativeLuminance();
    const float lb = b.RelativeLuminance();
    // Taking max and min makes the argument order irrelevant. White against black is 1.05 / 0.05 =
    // 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool NearlyEqual(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace engine
