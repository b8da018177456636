#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

// The doctor figure of the menu view: its animation and the hand-held items, one per variant.
class DoctorScript : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<engine::Object>> doctorStaff;
};
