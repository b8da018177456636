#pragma once

#include <string>

#include "engine/runtime/World.h"
#include "scene/stages/StageData.h"

// Turns a checked stage file into the stage template: the level controller with its rules, beats and
// confetti, and the patients as its children in line order, the first on the inspection spot and the
// rest behind it, one place apart.
class StageBuilder {
  public:
    StageBuilder() = delete;

    static engine::Template Template(StageData stage);
};
