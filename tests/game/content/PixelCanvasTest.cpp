/*
 * Compares the soft-edged coverage that PixelCanvas paints with a distance formula worked out
 * separately for the same shape. Each table entry pairs a paint call with its signed distance,
 * negative inside the outline. The loop paints every shape on a fresh canvas and checks the alpha
 * of all 1600 pixels against the coverage that the distance predicts.
 */
#include "scene/art/PixelCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr int kSize = 40;
// Opaque, so the alpha left in a pixel is its coverage alone.
const glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};

struct Shape {
    std::string name;
    std::function<void(PixelCanvas&)> paint;
    // The signed distance to the outline, in canvas units: what the coverage of every pixel follows.
    std::function<float(glm::vec2)> distance;
};

// The projection of p is clamped to 0..1, so a point beyond an end is measured to that end, which
// gives lines round caps. The two ends must differ, or the division is by zero.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// Each shape's soft edge is whole all the way round, also where it runs off the canvas, and nothing
// beyond it is touched.
TEST(PixelCanvasTest, EveryShapeCoversEachPixelByItsDistanceToTheOutline) {
    const Shape shapes[] = {
        {"circle",
         [](PixelCanvas& c) {
             c.Circle({0.5f, 0.45f}, 0.3f, kInk);
         },
         [](glm::vec2 p) { return glm::length(p - glm::vec2(0.5f, 0.45f)) - 0.3f; }},
        {"circle off the corner",
         [](PixelCanvas& c) {
             c.Circle({0.02f, 0.97f}, 0.2f, kInk);
         },
         [](glm::vec2 p) { return glm::length(p - glm::vec2(0.02f, 0.97f)) - 0.2f; }},
        {"ring",
         [](PixelCanvas& c) {
             // The width 0.06 lies half on each side of the radius, hence the 0.03 in the
             // distance: the ring covers radii 0.32 to 0.38.
             c.Ring({0.5f, 0.5f}, 0.35f, 0.06f, kInk);
         },
         [](glm::vec2 p) { return std::abs(glm::length(p - glm::vec2(0.5f)) - 0.35f) - 0.03f; }},
        {"square rect",
         [](PixelCanvas& c) {
             c.Rect({0.213f, 0.3f}, {0.61f, 0.777f}, kInk);
         },
         [](glm::vec2 p) {
             // The constants are the rectangle's centre and half size; in x, (0.213 + 0.61) / 2 =
             // 0.4115 and (0.61 - 0.213) / 2 = 0.1985.
             const glm::vec2 q = glm::abs(p - glm::vec2(0.4115f, 0.5385f)) - glm::vec2(0.1985f, 0.2385f);
             // The first term is the distance outside, rounded at the corners; the second is zero
             // there and negative inside.
             return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
         }},
        {"line",
         [](PixelCanvas& c) {
             c.Line({0.9f, 0.1f}, {0.15f, 0.8f}, 0.05f, kInk);
         },
         [](glm::vec2 p) {
             return Segment(p, {0.9f, 0.1f}, {0.15f, 0.8f}) - 0.025f;
         }},
        {"line past the edge",
         [](PixelCanvas& c) {
             c.Line({-0.2f, 0.5f}, {0.5f, 1.3f}, 0.08f, kInk);
         },
         [](glm::vec2 p) {
             return Segment(p, {-0.2f, 0.5f}, {0.5f, 1.3f}) - 0.04f;
         }},
    };
    const float pixel = 1.0f / kSize;
    for (const Shape& shape : shapes) {
        PixelCanvas canvas(kSize);
        shape.paint(canvas);
        int soft = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 p((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel);
                // Coverage falls from 1 to 0 across one pixel centred on the outline: a pixel
                // centre on it gives 0.5, one a quarter pixel outside gives 0.25, and half a pixel
                // outside gives 0.
                const float coverage = std::clamp(0.5f - shape.distance(p) / pixel, 0.0f, 1.0f);
                if (coverage > 0.0f && coverage < 1.0f) ++soft;
                ASSERT_NEAR(canvas.At(x, y).w, coverage, 1e-4f) << shape.name << " at " << x << "," << y;
            }
        // At least one pixel must be partly covered, or the shape's soft edge was not put to the
        // test.
        EXPECT_GT(soft, 0) << shape.name;
    }
}

}  // namespace
