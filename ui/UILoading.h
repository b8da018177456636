#pragma once

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Slider;
class Text;
}  // namespace engine

// The start-up loading screen: an animated "LOADING" text and the bar the screen manager's start-up
// advances, closed with an animation once the menu opens.
class UILoading : public engine::Component {
  public:
    static constexpr double kBarTween = 0.3;
    static constexpr double kDotSeconds = 0.75;
    static constexpr double kCloseSeconds = 0.67;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> loading;
    engine::Ref<engine::Slider> loadingBar;
    // The sum of the bar steps so far.
    float currValue = 0.0f;

    // Adds a step; the bar runs one step ahead of the sum, so it is full a step before the last.
    void AddLoadingBar(float value);
    void FadeAnimation();
    engine::Routine LoadingText();

  protected:
    void Start() override;

  private:
    engine::Routine Close();
};
