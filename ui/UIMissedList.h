#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class LevelController;
class Mistake;

// The result screen's "Missed" list: every wrong verdict of the stage with the patient's name and,
// in the rule list's words, what was missed. A button on the earnings shows how many; it opens a
// panel that scrolls when the list is longer than the panel.
class UIMissedList : public engine::Component {
  public:
    static constexpr float kLineHeight = 44.0f;
    // Past this many characters the words take a second line of the panel's width.
    static constexpr size_t kLineChars = 34;

    engine::Ref<engine::Button> open;
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::ScrollRect> scroll;
    // The lines are the content: it grows with them, down from the top of the view.
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Text> lines;

    // Fills the list from the finished stage; the button hides when nothing was missed.
    void Fill(const LevelController* level);
    void Open();
    void Close();

    // The list's lines: the name, then what was missed beneath it.
    static std::string Lines(const std::vector<Mistake>& mistakes);
    static int LineCount(const std::vector<Mistake>& mistakes);

  protected:
    void Awake() override;
};
