#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// What a camera does with the picture before it draws: wipe it to its background colour, keep the
// colour and wipe only the depth (an overlay camera), or draw over whatever is there.
enum class CameraClear { SolidColor, DepthOnly, Nothing };

// A perspective view of the scene from its object's placement, looking along the object's forward (+z)
// with its up (+y) on top. Cameras draw in ascending depth; a later one draws over an earlier one.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::SolidColor;
    float depth = 0.0f;
    // The picture shape (width / height) the scene was framed for. A narrower picture (a taller phone)
    // widens the vertical field of view so the sides stay in view; a wider one (a tablet) keeps it and
    // simply shows more at the sides.
    float framedAspect = 9.0f / 16.0f;

    // The vertical field of view in degrees for a picture `aspect` wide.
    float VerticalFieldOfView(float aspect) const;

    // World to camera space (x right, y up, z forward): the inverse of the unscaled placement.
    glm::mat4 ViewMatrix() const;
    // Camera space to GL clip space for a picture `aspect` (width / height) wide.
    glm::mat4 ProjectionMatrix(float aspect) const;

    // Where a world point lands in the picture: x and y in 0..1 from the bottom left, z the distance
    // in front of the camera (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    // The ray from the camera through a picture point (0..1 from the bottom left): origin on the near
    // plane, unit direction.
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
    };
    Ray ViewportPointToRay(const glm::vec2& viewport, float aspect) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
