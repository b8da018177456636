#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// How a surface looks: a colour, optionally multiplied by a texture. Held by shared_ptr so that many
// renderers can share one; change a shared one and they all change.
class Material {
  public:
    Material() = default;
    explicit Material(const glm::vec4& c, std::shared_ptr<Texture> t = nullptr)
        : color(c), texture(std::move(t)) {}

    std::string name;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture;
    glm::vec2 tiling{1.0f};  // texture repeats across the surface's uvs
    glm::vec2 offset{0.0f};
    glm::vec3 emission{0.0f};  // added after lighting: screens, lamps, glowing signs
    bool unlit = false;        // colour as is, no light or shade

    // Drawn after the opaque surfaces with blending when any of it lets light through.
    bool transparent() const { return color.w < 0.999f || (texture && texture->HasTransparency()); }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
