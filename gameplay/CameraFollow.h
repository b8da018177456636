#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

// Keeps its object where it was relative to a target, as if it hung from it, without being its
// child: the in-game camera follows a runner this way and stays out of the stage's object tree, so
// leaving the stage mid-run can never take the camera (and the board it carries) down with it.
class CameraFollow : public engine::Component {
  public:
    void Attach(engine::Object& target);
    void Detach();
    engine::Object* target() const { return target_.get(); }

  protected:
    void LateUpdate() override;

  private:
    engine::Ref<engine::Object> target_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
