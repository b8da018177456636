/*
 * Fills the stage list in one pass, then waits a single fixed update before the routine comes to
 * its end.
 */
#include "gameplay/LevelOrganizer.h"

#include "core/Const.h"
#include "engine/runtime/Waits.h"

engine::Routine LevelOrganizer::PreLoad() {
    for (int32_t i = 0; i < Const::TOTAL_STAGE; ++i) {
        Level level;
        level.levelText = levelButton++;
        level.isUnlock = i == 0;
        levelList.push_back(std::move(level));
    }
    co_await engine::WaitForFixedUpdate();
}
