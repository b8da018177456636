#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

// The stage list, nine stage buttons to a panel, opened over the main menu.
class UIStageSelect : public engine::Component {
  public:
    static constexpr float kCloseDelay = 0.34f;

    // One page of the list.
    struct StagePanel {
        engine::Ref<engine::Text> theme;
        // The stage buttons of this page are created under it.
        engine::Ref<engine::Object> panelStage;
    };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> mainMenu;
    // In page order.
    std::vector<StagePanel> stageData;

    void MainMenu();
    // Every stage button shows its saved best stars.
    void SetStar();
    void EnableUIStageSelect() { SetStar(); }

  protected:
    void Awake() override;
};
