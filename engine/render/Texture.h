#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top down. Either a buffer the caller fills or one
// of the procedural patterns, painted once when first read (the game's art is generated, not loaded).
// Shared between materials and UI images; the renderer uploads it once per revision.
class Texture {
  public:
    enum class Pattern { Pixels, Solid, Stripes, Checker, Noise, Gradient };

    Texture(int width, int height, std::vector<uint8_t> rgba);

    // Two-colour patterns; `scale` is how many stripes, cells or noise features across the picture.
    static std::shared_ptr<Texture> Solid(const glm::vec4& color);
    static std::shared_ptr<Texture> Stripes(const glm::vec4& a, const glm::vec4& b, float scale,
                                            bool horizontal = false, int size = 64);
    static std::shared_ptr<Texture> Checker(const glm::vec4& a, const glm::vec4& b, float scale,
                                            int size = 64);
    static std::shared_ptr<Texture> Noise(const glm::vec4& a, const glm::vec4& b, float scale, uint64_t seed,
                                          int size = 64);
    // From `a` at the top to `b` at the bottom.
    static std::shared_ptr<Texture> Gradient(const glm::vec4& a, const glm::vec4& b, int size = 64);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A picture painted the first time anything reads its pixels (on the thread that reads them), for
    // art of which a run shows only some: the painter returns width * height RGBA texels.
    using Painter = std::function<std::vector<uint8_t>()>;
    static std::shared_ptr<Texture> Deferred(int width, int height, Painter paint);

    Pattern pattern() const { return pattern_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const {
        PaintIfDeferred();
        return pixels_;
    }
    glm::vec4 PixelAt(int x, int y) const;  // 0..1 per channel; clamped to the picture
    // The one colour every texel from (x0, y0) to (x1, y1) inclusive has, if they all have the same;
    // the corners are clamped to the picture.
    std::optional<glm::vec4> UniformColor(int x0, int y0, int x1, int y1) const;
    bool HasTransparency() const {
        if (!transparencyKnown_) PaintIfDeferred();
        return transparent_;
    }
    // For whoever has a copy of its own (a renderer, once the GPU holds the picture): a picture that can
    // be painted again lets go of its pixels, and the next read paints the same ones back. Pixels a
    // caller filled in are kept. Neither the revision nor the transparency changes.
    void ForgetPixels() const;

    // Sharp texels instead of blended ones (pixel art, hard-edged stripes viewed up close).
    bool pointFilter = false;
    // Repeat past 0..1 (tiling on meshes); off clamps at the edge (sprites).
    bool repeat = true;

    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t revision() const { return revision_; }

  private:
    // The given size, its pixels to be painted.
    static std::shared_ptr<Texture> Unpainted(int width, int height);
    void PaintIfDeferred() const;
    void Changed();
    void MeasureTransparency() const;
    void Fill(Pattern pattern, const glm::vec4& a, const glm::vec4& b, float scale, bool horizontal,
              uint64_t seed);

    Pattern pattern_ = Pattern::Pixels;
    int width_ = 0;
    int height_ = 0;
    // Until painted, the painter stands in for the pixels; painting does not change what they are, so
    // the painter is kept for painting them again once they are forgotten.
    mutable std::vector<uint8_t> pixels_;
    Painter painter_;
    mutable bool painted_ = false;
    uint64_t revision_ = 0;
    mutable bool transparent_ = false;
    mutable bool transparencyKnown_ = false;
};

}  // namespace engine
