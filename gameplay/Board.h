#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The doctor's hand-held board: the rule list, the ID cards and the thermometer.
class Board : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
};
