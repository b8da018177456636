#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// Whether the middle of a 9-slice picture is one flat colour, remembered per texture. Panels and
// buttons are mostly middle, and drawing it as plain colour spares a software rasteriser a texture
// sample per pixel for the same result.
class SlicedCentres {
  public:
    // The colour every texel the middle's filtering can reach has, if there is one. `uvMin`/`uvMax`
    // bound the middle in sprite uv (bottom-left origin).
    std::optional<glm::vec4> Flat(const std::shared_ptr<const Texture>& texture, glm::vec2 uvMin,
                                  glm::vec2 uvMax);

  private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        uint64_t revision = 0;
        glm::vec4 uv{0.0f};
        std::optional<glm::vec4> color;
    };
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
