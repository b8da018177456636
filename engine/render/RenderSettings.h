#pragma once

#include <glm/glm.hpp>

namespace engine {

// Scene-wide lighting that belongs to no object: the ambient light every surface gets, and an
// optional linear distance fog. A world service: world.Get<RenderSettings>().
struct RenderSettings {
    glm::vec3 ambientColor{0.35f, 0.37f, 0.42f};
    bool fog = false;
    glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    float fogStart = 10.0f;
    float fogEnd = 60.0f;
};

}  // namespace engine
