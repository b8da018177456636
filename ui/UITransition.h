#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

// The full-screen curtain that covers every move into or out of a stage, into the shop and back to
// the menu: it fades in, the game manager does the heavy work while the screen is covered, the screen
// manager switches state, and it fades out. The screen manager activates its object first; each
// transition hides it again at its end.
class UITransition : public engine::Component {
  public:
    static constexpr double kFadeIn = 0.3;
    static constexpr double kFadeOut = 0.7;

    // The curtain; only its alpha changes.
    engine::Ref<engine::Image> background;

    // Play from the menu (loadStage), retry the stage (retry), or go home (neither).
    void StartTransition(bool loadStage, bool retry, float delay);
    // A stage chosen in stage select.
    void StartTransition(int32_t stage, float delay);
    // The next stage; `next` has no effect, changeEnvi switches the environment first.
    void StartTransition(float delay, bool next, bool changeEnvi);
    // A menu-side state.
    void StartTransition(Enums::UISTATE state, float delay);

  private:
    enum class End { Hide, HideThenOpenBoard, OpenBoardThenHide };

    engine::Routine PlayOrRetry(bool loadStage, bool retry, float delay);
    engine::Routine ChosenStage(int32_t stage, float delay);
    engine::Routine NextStage(float delay, bool changeEnvi);
    engine::Routine MenuSide(Enums::UISTATE state, float delay);
    engine::Routine FadeIn(float delay);
    // Back to the menu, with the notice naming the file, when the stage just asked for is not there.
    bool ReturnIfEmpty();
    engine::Routine FadeOutOverMenu();
    void FadeOut(End end, int openBoards);
    void Finish(End end, int openBoards);
};
