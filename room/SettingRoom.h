#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

// The doctor's room, decorated with what the player owns and has equipped.
class SettingRoom : public engine::Component {
  public:
    engine::Ref<engine::Object> cam;
};
