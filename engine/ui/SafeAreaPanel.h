#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/scene/Component.h"

namespace engine {

// Keeps a stretched panel out of the strips the ScreenInsets hold: its lower edge rises by the bottom
// strip and its upper edge drops by the top one, from the offsets it had when it first laid out.
// Put it on the panel that carries a screen's controls, so nothing touchable ever sits under a banner.
class SafeAreaPanel : public Component {
  public:
    // Lays the panel out at once rather than at the next late update.
    void Apply();

  protected:
    void LateUpdate() override { Apply(); }

  private:
    std::optional<glm::vec2> baseMin_;
    std::optional<glm::vec2> baseMax_;
    float appliedTop_ = -1;
    float appliedBottom_ = -1;
};

}  // namespace engine
