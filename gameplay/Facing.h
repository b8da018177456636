#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/Tween.h"

namespace engine {
class Transform;
}

// Turning people about the vertical axis only: figures stay upright whatever height the point they
// turn to is at.
class Facing {
  public:
    Facing() = delete;

    // The upright rotation from `from` towards `to`; `fallback` when the two stand on one spot.
    static glm::quat Towards(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback);
    static engine::Tween Turn(engine::Transform& transform, const glm::vec3& point, double duration);
    static void TurnNow(engine::Transform& transform, const glm::vec3& point);
};
