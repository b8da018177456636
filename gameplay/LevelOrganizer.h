#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "gameplay/Level.h"

// The stage select's list of levels, handed out one button number at a time.
class LevelOrganizer : public engine::Component {
  public:
    std::vector<Level> levelList;
    int32_t levelButton = 1;

    // Appends one record per stage, numbered on from levelButton; only the very first is unlocked.
    engine::Routine PreLoad();
};
