/*
 * Computes a level heading from one point to another and applies it, gradually through Turn or at
 * once through TurnNow.
 */
#include "gameplay/Facing.h"

#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

glm::quat Facing::Towards(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback) {
    glm::vec3 direction = to - from;
    direction.y = 0.0f;
    // Compares the squared length, so points less than 0.0001 apart on the ground count as one
    // spot; normalizing a zero vector would give no usable direction.
    if (glm::dot(direction, direction) < 1e-8f) return fallback;
    return engine::Transform::LookRotation(glm::normalize(direction));
}

engine::Tween Facing::Turn(engine::Transform& transform, const glm::vec3& point, double duration) {
    glm::quat goal = Towards(transform.position(), point, transform.rotation());
    return transform.object().world().Get<engine::TweenEngine>().Rotate(transform, goal, duration);
}

void Facing::TurnNow(engine::Transform& transform, const glm::vec3& point) {
    transform.SetRotation(Towards(transform.position(), point, transform.rotation()));
}
