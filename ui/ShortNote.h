#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A few words that show where the player is looking and go away on their own, never in the way of a
// touch: the answer to input the game could not take, or what a wrong verdict missed. A newer note
// replaces the one on show.
class ShortNote : public engine::Component {
  public:
    static constexpr double kSeconds = 1.6;

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Text> label;
    // Beside the words when a note has a picture; hidden otherwise.
    engine::Ref<engine::Image> icon;

    void Show(const std::string& text, const std::optional<engine::Sprite>& picture = std::nullopt);
    void Hide();
    bool IsShown() const;

  private:
    engine::Routine HideLater();

    engine::RoutineHandle hiding_;
};
