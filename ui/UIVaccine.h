#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

// The notice that a new virus has appeared, over the gameplay screen at the start of a stage.
class UIVaccine : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Image> virus;
    // Indexed by the current virus.
    std::vector<engine::Sprite> virusSpr;
    engine::Ref<engine::Text> detail;
    engine::Ref<engine::Button> confirm;

    // The name and symptoms of the current virus; nothing changes for one outside the table.
    static const std::vector<std::string>& Details();

    void EnableUIVaccine();
    void Confirm();
    void SetActive();

  protected:
    void Awake() override;
};
