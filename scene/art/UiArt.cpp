#include "scene/art/UiArt.h"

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

// Painted when a screen first shows it: the loading screen needs few of the screens' pictures.
engine::Sprite Paint(const std::string& name, int size, const engine::Color& color, const Shape& shape) {
    auto texture = engine::Texture::Deferred(size, size, [size, color, shape] {
        std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float coverage = std::clamp(shape({float(x) + 0.5f, float(y) + 0.5f}), 0.0f, 1.0f);
                uint8_t* texel = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
                texel[0] = uint8_t(color.r * 255.0f + 0.5f);
                texel[1] = uint8_t(color.g * 255.0f + 0.5f);
                texel[2] = uint8_t(color.b * 255.0f + 0.5f);
                texel[3] = uint8_t(coverage * color.a * 255.0f + 0.5f);
            }
        return rgba;
    });
    texture->repeat = false;
    engine::Sprite sprite;
    sprite.name = name;
    sprite.size = glm::vec2(float(size));
    sprite.payload = texture;
    return sprite;
}

// The shape worked out once at every pixel centre of a picture this size, for shapes painted in several
// colours: the germ's distance field is the dearest part of the screens' art. Worked out when the first
// of its colours is painted.
Shape Sampled(int size, const Shape& shape) {
    auto coverage = std::make_shared<std::vector<float>>();
    return [size, shape, coverage](glm::vec2 pixel) {
        if (coverage->empty()) {
            coverage->resize(size_t(size) * size_t(size));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    (*coverage)[size_t(y) * size_t(size) + size_t(x)] =
                        shape({float(x) + 0.5f, float(y) + 0.5f});
        }
        return (*coverage)[size_t(pixel.y) * size_t(size) + size_t(pixel.x)];
    };
}

// A signed distance (negative inside) turned into a one-pixel soft edge.
float Edge(float distance) {
    return 0.5f - distance;
}

float RoundedBoxCoverage(glm::vec2 p) {
    glm::vec2 half(kBoxSize * 0.5f - kBoxCorner);
    glm::vec2 q = glm::abs(p - glm::vec2(kBoxSize * 0.5f)) - half;
    float distance =
        glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - kBoxCorner;
    return Edge(distance);
}

float CircleCoverage(glm::vec2 p) {
    return Edge(glm::length(p - glm::vec2(kShapeSize * 0.5f)) - (kShapeSize * 0.5f - 2.0f));
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// Signed distance to a closed polygon (negative inside), by the even-odd rule.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float distance = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        glm::vec2 a = points[i];
        glm::vec2 b = points[j];
        distance = std::min(distance, SegmentDistance(p, a, b));
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -distance : distance;
}

// A five-pointed star, point up.
std::vector<glm::vec2> StarOutline() {
    std::vector<glm::vec2> points;
    float centre = kShapeSize * 0.5f;
    for (int i = 0; i < 10; ++i) {
        float radius = (i % 2 == 0 ? 0.48f : 0.2f) * kShapeSize;
        float angle = float(i) * std::numbers::pi_v<float> / 5.0f;
        points.push_back({centre + radius * std::sin(angle), centre - radius * std::cos(angle) + 4.0f});
    }
    return points;
}

// A round germ with knobbed spikes all around.
float VirusCoverage(glm::vec2 p) {
    glm::vec2 centre(kShapeSize * 0.5f);
    float body = glm::length(p - centre) - kShapeSize * 0.3f;
    float shape = body;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * std::numbers::pi_v<float> / 4.0f;
        glm::vec2 dir(std::sin(angle), std::cos(angle));
        float spike = SegmentDistance(p, centre, centre + dir * (kShapeSize * 0.4f)) - kShapeSize * 0.035f;
        float knob = glm::length(p - (centre + dir * (kShapeSize * 0.42f))) - kShapeSize * 0.07f;
        shape = std::min({shape, spike, knob});
    }
    return Edge(shape);
}

float FlashCoverage(glm::vec2 p) {
    glm::vec2 uv = glm::abs(p / float(kFlashSize) - glm::vec2(0.5f)) * 2.0f;
    float edge = std::max(uv.x, uv.y);
    float t = std::clamp((edge - 0.55f) / 0.45f, 0.0f, 1.0f);
    return t * t;
}

}  // namespace

UiArt::UiArt()
    : roundedBox_(Paint("RoundedBox", kBoxSize, engine::Color::White(), RoundedBoxCoverage)),
      circle_(Paint("Circle", kShapeSize, engine::Color::White(), CircleCoverage)),
      star_(Paint("Star", kShapeSize, engine::Color::White(),
                  [outline = StarOutline()](glm::vec2 p) { return Edge(PolygonDistance(p, outline)); })),
      quarantineFlash_(Paint("QuarantineFlash", kFlashSize, {0.95f, 0.2f, 0.2f, 1.0f}, FlashCoverage)),
      homeFlash_(Paint("HomeFlash", kFlashSize, {0.2f, 0.9f, 0.4f, 1.0f}, FlashCoverage)) {
    roundedBox_.border = engine::Sprite::Border{kBoxCorner, kBoxCorner, kBoxCorner, kBoxCorner};
    // One germ per virus, in the colour of the skin it brings (or its mood, for the others).
    const engine::Color colours[] = {{0.3f, 0.75f, 0.3f, 1.0f},  {0.25f, 0.45f, 0.95f, 1.0f},
                                     {0.95f, 0.4f, 0.65f, 1.0f}, {0.6f, 0.35f, 0.85f, 1.0f},
                                     {0.2f, 0.7f, 0.75f, 1.0f},  {0.95f, 0.8f, 0.2f, 1.0f}};
    const Shape germ = Sampled(kShapeSize, VirusCoverage);
    for (size_t i = 0; i < std::size(colours); ++i)
        viruses_.push_back(Paint("Virus" + std::to_string(i), kShapeSize, colours[i], germ));
}
