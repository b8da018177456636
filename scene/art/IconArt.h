#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/ui/Sprite.h"

// The rule icons, painted in code: one sprite per STATUS member except NONE, named after the member.
// "Must have" rules (mask, genuine card) carry a green tick; the symptom rules show the symptom struck
// through in red.
class IconArt {
  public:
    static constexpr int kSize = 64;

    IconArt() = delete;

    static engine::Sprite Icon(Enums::STATUS status);
    static std::vector<engine::Sprite> RuleIcons();
};
