#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top down. Either a buffer the caller fills or one
// of the procedural patterns, made once at creation (the game's art is generated, not loaded).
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

    Pattern pattern() const { return pattern_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    glm::vec4 PixelAt(int x, int y) const;  // 0..1 per channel; clamped to the picture
    bool HasTransparency() const { return transparent_; }

    // Sharp texels instead of blended ones (pixel art, hard-edged stripes viewed up close).
    bool pointFilter = false;
    // Repeat past 0..1 (tiling on meshes); off clamps at the edge (sprites).
    bool repeat = true;

    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t revision() const { return revision_; }

  private:
    void Changed();
    void Fill(Pattern pattern, const glm::vec4& a, const glm::vec4& b, float scale, bool horizontal,
              uint64_t seed);

    Pattern pattern_ = Pattern::Pixels;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 0;
    bool transparent_ = false;
};

}  // namespace engine
