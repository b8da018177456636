#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

// A small RGBA picture painted with flat shapes, for the generated icons and portraits. Shapes take
// coordinates in 0..1 across the picture, y down, so a recipe reads the same at any size; edges are
// smoothed over one pixel.
class PixelCanvas {
  public:
    explicit PixelCanvas(int size);

    void Fill(const glm::vec4& color);
    void Circle(glm::vec2 center, float radius, const glm::vec4& color);
    void Ring(glm::vec2 center, float radius, float width, const glm::vec4& color);
    // A rectangle from `min` to `max` with corners rounded by `corner`.
    void Rect(glm::vec2 min, glm::vec2 max, const glm::vec4& color, float corner = 0.0f);
    void Line(glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color);
    // Keeps only what lies inside the rounded square of the whole picture, so icons share one outline.
    void ClipToRoundedSquare(float corner);

    int size() const { return size_; }
    glm::vec4 At(int x, int y) const;
    // 8 bits a channel, rows from the top.
    std::vector<uint8_t> Rgba() const;
    // A texture that does not repeat, whose canvas is painted by `paint` when its pixels are first read.
    static std::shared_ptr<engine::Texture> Later(int size, std::function<void(PixelCanvas&)> paint);

  private:
    // `coverage` is the signed distance to a shape that lies within `min`..`max`.
    template <class Coverage>
    void Paint(const glm::vec4& color, glm::vec2 min, glm::vec2 max, Coverage coverage);
    void Blend(int x, int y, const glm::vec4& color, float coverage);

    int size_;
    std::vector<glm::vec4> pixels_;
};
