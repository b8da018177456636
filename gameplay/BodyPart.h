#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Equipment;

// An anchor on a figure (a bone or a socket) where one piece of equipment can be attached.
class BodyPart : public engine::Component {
  public:
    enum class BODY_PART {
        NONE = 0,
        HEAD_UPPER = 1,
        HEAD_LOWER = 2,
        NECK = 3,
        SHOULDER_RIGHT = 4,
        SHOULDER_LEFT = 5,
        BODY_UPPER = 6,
        BODY_LOWER = 7,
        LEG_RIGHT = 8,
        LEG_LEFT = 9,
        ARM_RIGHT = 10,
        ARM_LEFT = 11,
    };

    BODY_PART part = BODY_PART::NONE;
    engine::Ref<Equipment> equipment;
};
