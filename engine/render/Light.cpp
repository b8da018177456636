/*
 * Reads the light's direction from its object's transform on each call.
 */
#include "engine/render/Light.h"

#include "engine/scene/Object.h"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

}  // namespace engine
