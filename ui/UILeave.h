#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

// The quit confirmation shown over the main menu.
class UILeave : public engine::Component {
  public:
    static constexpr float kCloseDelay = 0.33f;

    engine::Ref<engine::Button> cancel;
    engine::Ref<engine::Button> confirm;
    engine::Ref<engine::Animator> anim;

    // Stays in the game; the only button that answers with the decline sound.
    void Cancel();
    // Quits at once.
    void Confirm();

  protected:
    void Awake() override;
};
