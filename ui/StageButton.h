#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// One stage of the stage-select screen: its number, its best stars and a lock overlay. The button on
// its own object starts the stage and is also the `unlocked` look, interactable only when playable.
class StageButton : public engine::Component {
  public:
    int32_t level = 0;
    engine::Ref<engine::Text> levelText;
    // Star marks 1 to 3.
    std::array<engine::Ref<engine::Object>, 3> star;
    engine::Ref<engine::Button> unlocked;
    engine::Ref<engine::Object> locked;

    // Shows the first `st` marks for 1 to 3; a mark is never hidden again.
    void SetStar(int32_t st);
    void EnableStageButton() {}
};
