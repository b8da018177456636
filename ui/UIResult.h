#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

// The screen after a stage: its stars with a rating line, the money earned by source, the people
// sent home and to quarantine, and the way on. This first version shows the earnings and leads to the
// next stage or the shop; the vaccine funding comes with the result screen itself.
class UIResult : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> nextStage;
    engine::Ref<engine::Button> shop;
    std::vector<engine::Ref<engine::Object>> stars;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> money;
    engine::Ref<engine::Text> awesomeText;
    // Rows: [0] patients' money, [1] bribe money, [2] quarantined, [3] sent home.
    std::array<engine::Ref<engine::Object>, 4> earningObj;
    std::array<engine::Ref<engine::Text>, 4> earningText;
    // Stars sounded so far.
    int32_t star = 0;

    // The rating line for 0 to 3 stars.
    static const char* Rating(int stars);

    // Fills the earnings for the stage just finished and resets the verdict counts.
    void EnableUIResult();
    // Sounds the next star while the stage earned it; the stars' animation calls it once per star.
    void StarSFX();
    void Shop();
    void NextStage();

  protected:
    void Awake() override;
};
