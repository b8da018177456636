#pragma once

#include "engine/scene/Component.h"

// Lets the player turn the room camera by dragging sideways, within a yaw range.
class CameraRotation : public engine::Component {
  public:
    float speed = 1;
    float maxRotation = 360;
    float minRotation = 0;
    float X = 0;
    float Z = 0;
    bool isMove = false;

  protected:
    void Update() override;

  private:
    float Y = 0;
};
