#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The notice over the menu that a stage cannot be played, naming its file; confirming it leaves the
// player on the menu, free to go anywhere else.
class UIStageNotice : public engine::Component {
  public:
    engine::Ref<engine::Text> detail;
    engine::Ref<engine::Button> confirm;

    void Show(const std::string& text);
    void Confirm();
    bool IsShown() const;
    std::string Text() const;

  protected:
    void Awake() override;
};
