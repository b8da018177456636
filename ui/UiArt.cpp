/*
 * Draws the interface's simple sprites in code. Paint walks the texels of a square, asks a
 * coverage function how much of each one the shape fills, and stores the answer as alpha over a
 * flat colour. The constructor paints each sprite once and keeps it as a member. The coverage
 * functions read the size constants directly, so each must be painted at the size it was written
 * for.
 */
#include "ui/UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace {

constexpr int kBoxSize = 64;
constexpr float kBoxCorner = 20.0f;
constexpr int kShapeSize = 128;
constexpr int kFlashSize = 128;

// Coverage 0..1 at a point given in pixels from the top-left corner.
using Shape = std::function<float(glm::vec2 pixel)>;

engine::Sprite Paint(const std::string& name, int size, const engine::Color& color, const Shape& shape) {
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at the texel's centre, hence the half pixel; the clamp lets shapes return
            // raw values outside 0..1.
            float coverage = std::clamp(shape({float(x) + 0.5f, float(y) + 0.5f}), 0.0f, 1.0f);
            uint8_t* texel = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            texel[0] = uint8_t(color.r * 255.0f + 0.5f);
            texel[1] = uint8_t(color.g * 255.0f + 0.5f);
            texel[2] = uint8_t(color.b * 255.0f + 0.5f);
            texel[3] = uint8_t(coverage * color.a * 255.0f + 0.5f);
        }
    auto texture = engine::Texture::FromPixels(size, size, std::move(rgba));
    // With repeat on, filtering at a border could blend in texels from the opposite side.
    texture->repeat = false;
    engine::Sprite sprite;
    sprite.name = name;
    sprite.size = glm::vec2(float(size));
    sprite.payload = texture;
    return sprite;
}

// A signed distance (negative inside) turned into a one-pixel soft edge.
float Edge(float distance) {
    // Half a pixel inside (-0.5) gives 1, the outline itself 0.5, half a pixel outside 0.
    return 0.5f - distance;
}

float RoundedBoxCoverage(glm::vec2 p) {
    // The box shrunk by its corner radius, 32 - 20 = 12 each way; subtracting the radius from the
    // distance to it rounds the corners. The corner texel (0.5, 0.5) has q = (19.5, 19.5), so its
    // distance is about 27.6 - 20 = 7.6 and it stays clear.
    glm::vec2 half(kBoxSize * 0.5f - kBoxCorner);
    glm::vec2 q = glm::abs(p - glm::vec2(kBoxSize * 0.5f)) - half;
    float distance =
        glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - kBoxCorner;
    return Edge(distance);
}

float CircleCoverage(glm::vec2 p) {
    return Edge(glm::length(p - glm::vec2(kShapeSize * 0.5f)) - (kShapeSize * 0.5f - 2.0f));
}

// A five-pointed star: inside when the point's radius is below the outline's at its angle.
float StarCoverage(glm::vec2 p) {
    glm::vec2 d = p - glm::vec2(kShapeSize * 0.5f);
    // Pixel y grows downwards; flipping it and measuring the angle from +y makes one point face
    // up.
    d.y = -d.y;
    float outer = kShapeSize * 0.48f;
    float inner = outer * 0.45f;
    float sector = 2.0f * std::numbers::pi_v<float> / 5.0f;
    float angle = std::atan2(d.x, d.y);
    float a = std::fmod(std::abs(angle), sector) / sector;  // 0 at a point, 0.5 between two
    float t = std::abs(a - 0.5f) * 2.0f;                    // 1 at a point, 0 between
    // The outline between a point and the notch beside it is a straight line, not a circle.
    glm::vec2 tip(0.0f, outer);
    glm::vec2 notch(inner * std::sin(sector * 0.5f), inner * std::cos(sector * 0.5f));
    glm::vec2 edge = glm::mix(notch, tip, t);
    return Edge((glm::length(d) - glm::length(edge)) * 0.8f);
}

float FlashCoverage(glm::vec2 p) {
    glm::vec2 uv = glm::abs(p / float(kFlashSize) - glm::vec2(0.5f)) * 2.0f;
    float edge = std::max(uv.x, uv.y);
    // Clear up to 55 % of the way to the border, then rising with the square: 0.775 gives t = 0.5
    // and coverage 0.25.
    float t = std::clamp((edge - 0.55f) / 0.45f, 0.0f, 1.0f);
    return t * t;
}

}  // namespace

UiArt::UiArt()
    : roundedBox_(Paint("RoundedBox", kBoxSize, engine::Color::White(), RoundedBoxCoverage)),
      circle_(Paint("Circle", kShapeSize, engine::Color::White(), CircleCoverage)),
      star_(Paint("Star", kShapeSize, engine::Color::White(), StarCoverage)),
      quarantineFlash_(Paint("QuarantineFlash", kFlashSize, {0.95f, 0.2f, 0.2f, 1.0f}, FlashCoverage)),
      homeFlash_(Paint("HomeFlash", kFlashSize, {0.2f, 0.9f, 0.4f, 1.0f}, FlashCoverage)) {
    // Matches the painted corner radius, so slicing leaves the corners unstretched and a 24-pixel
    // middle to stretch.
    roundedBox_.border = engine::Sprite::Border{kBoxCorner, kBoxCorner, kBoxCorner, kBoxCorner};
}
