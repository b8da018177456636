#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Sunlight: parallel rays travelling along the object's forward (+z) axis.
class Light : public Component {
  public:
    enum class Type { Directional };

    Type type = Type::Directional;
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;

    // The way the light travels, in world space.
    glm::vec3 direction() const;
};

}  // namespace engine
