#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// One stage button of the stage select: the number shown and whether it can be chosen.
struct Level {
    int32_t levelText = 0;
    bool isUnlock = false;
    engine::Ref<engine::Button> levelSelect;
};
