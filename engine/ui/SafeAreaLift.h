#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace engine {

// Lifts a widget that sits on its parent's lower edge by the bottom strip the ScreenInsets hold. It
// moves the widget's anchors, never its anchored position, so an animation that slides the widget by
// position (a card rising from below the screen) still plays as made and simply ends higher.
class SafeAreaLift : public Component {
  public:
    // Lays the widget out at once rather than at the next late update.
    void Apply();

  protected:
    void LateUpdate() override { Apply(); }

  private:
    std::optional<float> baseMinY_;
    std::optional<float> baseMaxY_;
    float appliedBottom_ = -1;
    float appliedHeight_ = -1;
};

}  // namespace engine
