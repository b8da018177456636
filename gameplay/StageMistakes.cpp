/*
 * Keeps one mistake list on the stage's own object: Of adds it on first use, Find gives null until
 * then.
 */
#include "gameplay/StageMistakes.h"

#include "engine/scene/Object.h"
#include "gameplay/LevelController.h"

StageMistakes& StageMistakes::Of(LevelController& level) {
    if (StageMistakes* found = level.GetComponent<StageMistakes>()) return *found;
    return level.object().AddComponent<StageMistakes>();
}

const StageMistakes* StageMistakes::Find(const LevelController* level) {
    return level ? level->GetComponent<StageMistakes>() : nullptr;
}
