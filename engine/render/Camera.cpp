/*
 * Derives view and projection from the object's transform and the lens fields on each call,
 * caching nothing. Projecting a point and casting a ray both take their angle from
 * VerticalFieldOfView, so they agree for the same aspect. Enabling and disabling keep the world's
 * Cameras list in step.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Cameras.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (!(aspect > 0) || !(framedAspect > 0) || aspect >= framedAspect) return fieldOfView;
    // Keeps the horizontal extent constant: 60 degrees framed at 0.5625 becomes about 71.6 at
    // aspect 0.45.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * framedAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The scene is left-handed (+z forward), as is GL's clip space, so no axis flips on the way.
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(aspect)), aspect > 0 ? aspect : 1.0f,
                                 nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // A point level with the camera has w near zero, so a tiny divisor stands in to avoid dividing
    // by zero.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Camera::Ray Camera::ViewportPointToRay(const glm::vec2& viewport, float aspect) const {
    float halfHeight = std::tan(glm::radians(VerticalFieldOfView(aspect)) * 0.5f);
    float a = aspect > 0 ? aspect : 1.0f;
    glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * a, (viewport.y * 2.0f - 1.0f) * halfHeight,
                    1.0f};
    const Transform& t = transform();
    glm::vec3 direction = glm::normalize(t.rotation() * local);
    // Unnormalised local has z = 1, so scaling it by nearClip puts the origin on the near plane.
    return {t.position() + t.rotation() * (local * nearClip), direction};
}

void Camera::OnEnable() {
    world().Get<Cameras>().Add(*this);
}

void Camera::OnDisable() {
    world().Get<Cameras>().Remove(*this);
}

}  // namespace engine
