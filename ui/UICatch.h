#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

// The catch panel: a runner is getting away and every tap fills the bar; a tap on a full bar catches.
class UICatch : public engine::Component {
  public:
    static constexpr float kStep = 0.1f;

    // Range 0 to 1.
    engine::Ref<engine::Slider> catchSlider;
    engine::Ref<engine::Button> tap;
    // The tap hint, shown during the first catch only.
    engine::Ref<engine::Object> tutorial;

    void EnableUICatch();
    void Tap();

  protected:
    void Awake() override;
};
