/*
 * Rasterises flat shapes into a float RGBA buffer by signed distance. A shape method hands Paint
 * its bounding box and a distance function, Paint turns the distance at a pixel centre into
 * coverage, and Blend mixes the colour into pixels_. Later shapes land on top of earlier ones, so
 * the order of calls decides the picture. Rgba converts the result to bytes, and Later defers the
 * whole run until a texture needs it.
 */
#include "scene/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance from a point to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t keeps the nearest point on the segment, which gives strokes round ends. A segment
    // of no length takes t = 0 and becomes the distance to a, so Line draws a dot there instead of
    // dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// Signed distance to a rounded box (negative inside).
float RoundedBoxDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float corner) {
    const glm::vec2 center = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f - glm::vec2(corner);
    // q is measured from a box shrunk by `corner`, which is subtracted again at the end. For the
    // unit square with corner 0.2, the point (1, 1) gives q = (0.2, 0.2) and a distance of 0.283 -
    // 0.2 = 0.083, so it lies outside.
    const glm::vec2 q = glm::abs(p - center) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

}  // namespace

PixelCanvas::PixelCanvas(int size)
    : size_(std::max(1, size)), pixels_(size_t(size_ * size_), glm::vec4(0.0f)) {}

// Source-over blending with colour stored unmultiplied by alpha, hence the division by outA. On an
// empty pixel the result is exactly `color` at the covered alpha, so soft edges pick up no black.
// There is no bounds check here: Paint has to clip x and y first.
void PixelCanvas::Blend(int x, int y, const glm::vec4& color, float coverage) {
    if (coverage <= 0.0f) return;
    glm::vec4& dst = pixels_[size_t(y * size_ + x)];
    const float a = color.w * std::min(coverage, 1.0f);
    const float outA = a + dst.w * (1.0f - a);
    if (outA <= 0.0f) return;
    const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA;
    dst = glm::vec4(rgb, outA);
}

// Coverage is a signed distance in canvas units turned into a one-pixel soft edge. Only the pixels
// within the shape's bounds (grown by a pixel for the soft edge) are visited: every other one is
// covered by nothing, and a canvas full of small strokes would otherwise be walked whole for each.
template <class Coverage>
void PixelCanvas::Paint(const glm::vec4& color, glm::vec2 min, glm::vec2 max, Coverage distance) {
    const float pixel = 1.0f / float(size_);
    // On a canvas of 128, a shape spanning 0.25 to 0.5 visits pixels 31 to 64, as x1 is exclusive.
    // A shape wholly off the canvas leaves an empty range.
    const int x0 = std::max(0, int(std::floor(min.x * float(size_))) - 1);
    const int y0 = std::max(0, int(std::floor(min.y * float(size_))) - 1);
    const int x1 = std::min(size_, int(std::ceil(max.x * float(size_))) + 1);
    const int y1 = std::min(size_, int(std::ceil(max.y * float(size_))) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel);
            // A pixel centre on the outline gets half coverage, one half a pixel inside gets all
            // of it, and one half a pixel outside gets none.
            Blend(x, y, color, std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f));
        }
}

void PixelCanvas::Fill(const glm::vec4& color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void PixelCanvas::Circle(glm::vec2 center, float radius, const glm::vec4& color) {
    const glm::vec2 reach(std::max(radius, 0.0f));
    Paint(color, center - reach, center + reach,
          [&](glm::vec2 p) { return glm::length(p - center) - radius; });
}

void PixelCanvas::Ring(glm::vec2 center, float radius, float width, const glm::vec4& color) {
    const glm::vec2 reach(std::max(radius + width * 0.5f, 0.0f));
    Paint(color, center - reach, center + reach,
          [&](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; });
}

void PixelCanvas::Rect(glm::vec2 min, glm::vec2 max, const glm::vec4& color, float corner) {
    Paint(color, glm::min(min, max), glm::max(min, max),
          [&](glm::vec2 p) { return RoundedBoxDistance(p, min, max, corner); });
}

void PixelCanvas::Line(glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color) {
    const glm::vec2 reach(std::max(width * 0.5f, 0.0f));
    Paint(color, glm::min(from, to) - reach, glm::max(from, to) + reach,
          [&](glm::vec2 p) { return SegmentDistance(p, from, to) - width * 0.5f; });
}

// Scales alpha only and leaves the colour alone. Call it after the last shape, since anything
// painted later can fill the corners again.
void PixelCanvas::ClipToRoundedSquare(float corner) {
    const float pixel = 1.0f / float(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const glm::vec2 p((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel);
            const float d = RoundedBoxDistance(p, {0.0f, 0.0f}, {1.0f, 1.0f}, corner);
            pixels_[size_t(y * size_ + x)].w *= std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
        }
}

glm::vec4 PixelCanvas::At(int x, int y) const {
    x = std::clamp(x, 0, size_ - 1);
    y = std::clamp(y, 0, size_ - 1);
    return pixels_[size_t(y * size_ + x)];
}

std::vector<uint8_t> PixelCanvas::Rgba() const {
    std::vector<uint8_t> rgba;
    rgba.reserve(pixels_.size() * 4);
    for (const glm::vec4& p : pixels_)
        for (int c = 0; c < 4; ++c)
            rgba.push_back(uint8_t(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f)));
    return rgba;
}

std::shared_ptr<engine::Texture> PixelCanvas::Later(int size, std::function<void(PixelCanvas&)> paint) {
    // Size and recipe are held by the closure because it runs after this call has returned.
    // Whatever `paint` itself refers to must still be alive then.
    auto texture = engine::Texture::Deferred(size, size, [size, paint = std::move(paint)] {
        PixelCanvas canvas(size);
        paint(canvas);
        return canvas.Rgba();
    });
    texture->repeat = false;
    return texture;
}
