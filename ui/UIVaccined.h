#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

// The notice that the current virus has been exterminated, opened from the result screen; confirming
// it goes on to the next stage in a new environment.
class UIVaccined : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> detail;
    engine::Ref<engine::Button> confirm;

    // Indexed by the virus number after it was raised: entry 0 is for 1.
    static const std::vector<std::string>& Details();

    void EnableUIVaccine();
    void Confirm();
    void SetActive();

  protected:
    void Awake() override;
};
