#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

// The main menu: the player's money and the Play, Stage select, Settings and Shop buttons.
class UIMenu : public engine::Component {
  public:
    static constexpr float kPlayDelay = 2.2f;
    static constexpr float kSettingsDelay = 0.5f;
    static constexpr float kShopDelay = 0.2f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> setting;
    engine::Ref<engine::Button> play;
    engine::Ref<engine::Button> stageSelect;
    engine::Ref<engine::Button> shop;
    engine::Ref<engine::Text> coin;

    // Refreshes the money; run whenever the menu state applies.
    void EnableUIMenu();
    void Play();
    // Opens the stage list over the menu, which stays visible.
    void StageSelect();
    void Setting();
    void Shop();
    void VaccineDone();

  protected:
    void Awake() override;

  private:
    void PlayClose() const;
};
