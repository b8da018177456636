#include "platform/sdl/SlicedCentres.h"

#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Bilinear filtering reads the texel either side of a sample, and the first mipmap averages pairs,
// so the middle is flat only if a margin of two texels round it is too.
constexpr int kMargin = 2;

std::optional<glm::vec4> FlatColour(const Texture& texture, glm::vec2 uvMin, glm::vec2 uvMax) {
    const float w = float(texture.width()), h = float(texture.height());
    // Textures keep their top row first; sprite uv has its origin at the bottom left.
    const int x0 = int(std::floor(uvMin.x * w - 0.5f)) - kMargin;
    const int x1 = int(std::floor(uvMax.x * w - 0.5f)) + 1 + kMargin;
    const int y0 = int(std::floor((1.0f - uvMax.y) * h - 0.5f)) - kMargin;
    const int y1 = int(std::floor((1.0f - uvMin.y) * h - 0.5f)) + 1 + kMargin;
    return texture.UniformColor(x0, y0, x1, y1);
}

}  // namespace

std::optional<glm::vec4> SlicedCentres::Flat(const std::shared_ptr<const Texture>& texture, glm::vec2 uvMin,
                                             glm::vec2 uvMax) {
    if (!texture) return std::nullopt;
    const glm::vec4 uv{uvMin, uvMax};
    Entry& entry = entries_[texture.get()];
    if (entry.source.lock() != texture || entry.revision != texture->revision() || entry.uv != uv) {
        entry = {texture, texture->revision(), uv, FlatColour(*texture, uvMin, uvMax)};
        // Entries of textures that are gone are dropped now and then, so the map stays small.
        if (entries_.size() > 256)
            std::erase_if(entries_, [](const auto& e) { return e.second.source.expired(); });
    }
    return entries_[texture.get()].color;
}

}  // namespace engine
