/*
 * Holds a texture's RGBA bytes, either handed over or made by a painter on first read. Fill and
 * Deferred only store a painter; PixelAt and UniformColor call PaintIfDeferred before they look at
 * the bytes. ForgetPixels can drop painted bytes again, since the painter can repeat them. Each
 * change of content goes through revision and transparency tracking, where an unpainted texture
 * counts as not yet known.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <random>

namespace engine {

namespace {

uint8_t ToByte(float v) {
    // Rounds to the nearest step, so 0.5 becomes 128; the clamp stops values outside 0..1 from
    // wrapping in the byte.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Smooth(float t) {
    // The slope is 0 at both ends, so neighbouring noise cells meet without a visible crease.
    return t * t * (3 - 2 * t);
}

// Value noise on a lattice that wraps, so the texture tiles without a seam.
class WrappingNoise {
  public:
    WrappingNoise(int cells, uint64_t seed) : cells_(std::max(cells, 1)) {
        std::mt19937_64 random(seed);
        values_.resize(size_t(cells_) * size_t(cells_));
        // The top 24 bits divided by 2^24 give a value in [0, 1) that a float holds exactly.
        for (float& v : values_)
            v = float(random() >> 40) / 16777216.0f;
    }
    // Coordinates are in lattice cells, not 0..1: the four corners around the point are blended
    // along x, then along y.
    float At(float x, float y) const {
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
        float top = Mix(Lattice(x0, y0), Lattice(x0 + 1, y0), fx);
        float bottom = Mix(Lattice(x0, y0 + 1), Lattice(x0 + 1, y0 + 1), fx);
        return Mix(top, bottom, fy);
    }
    int cells() const { return cells_; }

  private:
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    float Lattice(int x, int y) const {
        // C++ remainders keep the sign, so one more turn is added: with 4 cells, -1 becomes 3 and
        // 4 becomes 0.
        x = ((x % cells_) + cells_) % cells_;
        y = ((y % cells_) + cells_) % cells_;
        return values_[size_t(y) * size_t(cells_) + size_t(x)];
    }
    int cells_;
    std::vector<float> values_;
};

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) {
    SetPixels(width, height, std::move(rgba));
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Given pixels replace any painter; if it stayed, a later read would paint over them.
    painter_ = nullptr;
    painted_ = false;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // A short buffer is padded with transparent black rather than read past its end.
    rgba.resize(size_t(width_) * size_t(height_) * 4, 0);
    pixels_ = std::move(rgba);
    Changed();
}

void Texture::PaintIfDeferred() const {
    if (!painter_ || painted_) return;
    pixels_ = painter_();
    // A painter may return any length; the readers index by width and height, so the buffer is
    // made to fit.
    pixels_.resize(size_t(width_) * size_t(height_) * 4, 0);
    // Set before measuring, because MeasureTransparency reads it to decide whether its answer is
    // final. The revision stays as it is, since painting only carries out a change already
    // counted.
    painted_ = true;
    MeasureTransparency();
}

void Texture::ForgetPixels() const {
    // Pixels that were handed over have no painter to bring them back, so they are kept.
    if (!painter_ || !painted_) return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // The transparency answer stays valid.
    std::vector<uint8_t>().swap(pixels_);
    painted_ = false;
}

glm::vec4 Texture::PixelAt(int x, int y) const {
    PaintIfDeferred();
    if (width_ == 0 || height_ == 0) return glm::vec4(0.0f);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::optional<glm::vec4> Texture::UniformColor(int x0, int y0, int x1, int y1) const {
    PaintIfDeferred();
    if (width_ == 0 || height_ == 0) return std::nullopt;
    // Both corners are inclusive, and clamping moves a rectangle that hangs over the edge onto the
    // border texels.
    x0 = std::clamp(x0, 0, width_ - 1), x1 = std::clamp(x1, 0, width_ - 1);
    y0 = std::clamp(y0, 0, height_ - 1), y1 = std::clamp(y1, 0, height_ - 1);
    const auto texel = [&](int x, int y) { return &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4]; };
    const uint8_t* first = texel(x0, y0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!std::equal(first, first + 4, texel(x, y))) return std::nullopt;
    return PixelAt(x0, y0);
}

void Texture::Changed() {
    ++revision_;
    MeasureTransparency();
}

void Texture::MeasureTransparency() const {
    // Asked of every textured material each frame, so it is worked out once per change of pixels.
    transparent_ = false;
    // Looks at every fourth byte, the alpha, and stops at the first one below 255.
    for (size_t i = 3; i < pixels_.size() && !transparent_; i += 4)
        transparent_ = pixels_[i] < 255;
    // With a painter waiting there are no bytes to scan, so the `false` above is only provisional.
    transparencyKnown_ = !painter_ || painted_;
}

void Texture::Fill(Pattern pattern, const glm::vec4& a, const glm::vec4& b, float scale, bool horizontal,
                   uint64_t seed) {
    pattern_ = pattern;
    // Painted when first read: most of the room's and the figures' patterns are not on the first frame.
    painter_ = [width = width_, height = height_, pattern, a, b, scale, horizontal, seed] {
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
        // A whole number of cells is what makes the noise wrap: a scale of 3.4 becomes 3 cells,
        // and anything below 1 becomes 1.
        WrappingNoise noise(int(std::lround(std::max(scale, 1.0f))), seed);
        // Two octaves: the second adds grain without breaking the wrap (its lattice is twice as fine).
        WrappingNoise fine(noise.cells() * 2, seed ^ 0x9e3779b97f4a7c15ull);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Sampling at texel centres keeps the samples off the outer edges of the texture.
                float u = (float(x) + 0.5f) / float(width), v = (float(y) + 0.5f) / float(height);
                float t = 0.0f;
                switch (pattern) {
                    case Pattern::Stripes:
                        // Each unit of scale is one pair of bands, so scale 4 gives 8 bands with t
                        // alternating between 0 and 1.
                        t = std::fmod(std::floor((horizontal ? v : u) * scale * 2.0f), 2.0f);
                        break;
                    case Pattern::Checker:
                        // The parity of column plus row: cells (0, 0) and (1, 1) get a, cell (1,
                        // 0) gets b.
                        t = std::fmod(std::floor(u * scale) + std::floor(v * scale), 2.0f);
                        break;
                    case Pattern::Noise:
                        // The weights add up to 1, so t stays between the two colours.
                        t = noise.At(u * float(noise.cells()), v * float(noise.cells())) * 0.7f +
                            fine.At(u * float(fine.cells()), v * float(fine.cells())) * 0.3f;
                        break;
                    case Pattern::Gradient:
                        // Dividing by height - 1 lets the last row reach b exactly; a single row
                        // has nothing to divide by and stays a.
                        t = height > 1 ? float(y) / float(height - 1) : 0.0f;
                        break;
                    case Pattern::Solid:
                    case Pattern::Pixels:
                        t = 0.0f;
                        break;
                }
                glm::vec4 c = a + (b - a) * t;
                uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
                for (int i = 0; i < 4; ++i)
                    p[i] = ToByte(c[i]);
            }
        }
        return rgba;
    };
    pixels_.clear();
    // Reset before Changed, so that the new pattern's transparency is marked unknown rather than
    // read from the cleared buffer.
    painted_ = false;
    Changed();
}

std::shared_ptr<Texture> Texture::Unpainted(int width, int height) {
    // No buffer until the painting: a padded one would be resident for nothing, often for good.
    auto texture = std::make_shared<Texture>(0, 0, std::vector<uint8_t>{});
    // The size is written directly, leaving it ahead of the empty buffer. A painter has to be
    // attached before the first read, as each factory below does.
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    return texture;
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& color) {
    // One texel is enough for a single colour.
    auto t = Unpainted(1, 1);
    t->Fill(Pattern::Solid, color, color, 1, false, 0);
    return t;
}

std::shared_ptr<Texture> Texture::Stripes(const glm::vec4& a, const glm::vec4& b, float scale,
                                          bool horizontal, int size) {
    auto t = Unpainted(size, size);
    t->Fill(Pattern::Stripes, a, b, scale, horizontal, 0);
    return t;
}

std::shared_ptr<Texture> Texture::Checker(const glm::vec4& a, const glm::vec4& b, float scale, int size) {
    auto t = Unpainted(size, size);
    t->Fill(Pattern::Checker, a, b, scale, false, 0);
    return t;
}

std::shared_ptr<Texture> Texture::Noise(const glm::vec4& a, const glm::vec4& b, float scale, uint64_t seed,
                                        int size) {
    auto t = Unpainted(size, size);
    t->Fill(Pattern::Noise, a, b, scale, false, seed);
    return t;
}

std::shared_ptr<Texture> Texture::Gradient(const glm::vec4& a, const glm::vec4& b, int size) {
    // The colour changes only along y, so one column will do. Repeat is turned off because
    // wrapping would join b straight onto a.
    auto t = Unpainted(1, size);
    t->Fill(Pattern::Gradient, a, b, 1, false, 0);
    t->repeat = false;
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Painter paint) {
    auto texture = Unpainted(width, height);
    texture->painter_ = std::move(paint);
    // Unpainted measured the texture before it had a painter and took the answer as final, so it
    // has to be withdrawn here.
    texture->transparencyKnown_ = false;
    return texture;
}

}  // namespace engine
