#pragma once

#include <optional>

#include "core/Enums.h"
#include "core/SingletonComponent.h"

// The screen manager: which screen shows, the tutorial hints and the popups.
class UIManager : public SingletonComponent<UIManager> {
  public:
    void UIState(Enums::UISTATE state, float duration);
    // False hides every hint; true hides every hint and then shows the one named.
    void Tutorial(Enums::TUTORIAL tutorial, bool isActive);
    void BribePhase(bool isActive);

    Enums::UISTATE state() const { return state_; }
    // The hint on show, if any.
    std::optional<Enums::TUTORIAL> shownTutorial() const { return shownTutorial_; }

  private:
    Enums::UISTATE state_ = Enums::UISTATE::MENU;
    std::optional<Enums::TUTORIAL> shownTutorial_;
};
