#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// A straight (not premultiplied) RGBA colour, 0..1 per channel. What every widget tints with.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    glm::vec4 vec4() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channels clamped to 0..1.
    Color Clamped() const;
    static Color Lerp(const Color& from, const Color& to, float t);

    // "#rrggbb", "#rrggbbaa", "#rgb" or "#rgba", the '#' optional; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // A few plain names ("red", "white", "clear", ...), case-insensitive.
    static std::optional<Color> FromName(std::string_view name);
    // 8 bits a channel, 0..255.
    static Color FromBytes(int red, int green, int blue, int alpha = 255);
    // "#RRGGBBAA".
    std::string ToHex() const;

    // This colour laid over `below` by its alpha; the result is opaque when `below` is.
    Color Over(const Color& below) const;
    // How bright the colour looks, 0 for black to 1 for white (sRGB channels, alpha ignored), and how
    // far apart two colours are in it, 1 to 21: the measures of the Web Content Accessibility
    // Guidelines, where text wants 4.5 against what is behind it, or 3 when it is large.
    float RelativeLuminance() const;
    static float ContrastRatio(const Color& a, const Color& b);

    bool operator==(const Color& other) const = default;
    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Per-channel closeness, for comparing colours that went through arithmetic.
bool NearlyEqual(const Color& a, const Color& b, float tolerance = 1e-4f);

}  // namespace engine
