#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SingletonComponent.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

class LevelOrganizer;
class StageButton;
class UICatch;
class UIGameplay;
class UIJobSelect;
class UILeave;
class UILoading;
class UIMenu;
class UIResult;
class UISettings;
class UIShop;
class UIStageNotice;
class UIStageSelect;
class UITransition;
class UIVaccine;
class UIVaccined;

// The screen manager: it builds every screen at start-up behind the loading bar, and from then on is
// the one switch between them. A state change puts up a full-screen input blocker at once and
// applies the state's screen changes after a real-time delay, so no touch lands on a screen that is
// about to go. It also carries the gameplay side panels (bribe popup, catch panel, tutorial hints),
// the back key and the entry points into the screen transitions.
class UIManager : public SingletonComponent<UIManager> {
  public:
    // Screens, each created once from its template under "Prefabs/UI/" and only shown and hidden.
    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::Object> loadingScreen;
    engine::Ref<engine::Object> mainMenu;
    engine::Ref<engine::Object> gameplay;
    engine::Ref<engine::Object> leaveConfirm;
    engine::Ref<engine::Object> result;
    engine::Ref<engine::Object> shop;
    engine::Ref<engine::Object> settings;
    // While active, no touch reaches any screen.
    engine::Ref<engine::Object> raycast;
    engine::Ref<engine::Object> transition;
    engine::Ref<engine::Object> stageSelect;
    engine::Ref<engine::Object> jobSelect;
    // The stage button created last.
    engine::Ref<engine::Object> stageBtnObj;
    engine::Ref<engine::Object> catchObj;
    engine::Ref<engine::Object> bribe;
    // The notice that a virus has been exterminated.
    engine::Ref<engine::Object> vaccine;
    // The notice that a new virus has appeared.
    engine::Ref<engine::Object> virus;
    // The notice that a stage cannot be played.
    engine::Ref<engine::Object> stageNotice;

    // The screens' components.
    engine::Ref<UILoading> uiLoading;
    engine::Ref<UIMenu> uiMenu;
    engine::Ref<UIGameplay> uiGameplay;
    engine::Ref<UILeave> uiLeaveConf;
    engine::Ref<UIResult> uiResult;
    engine::Ref<UITransition> uiTransition;
    engine::Ref<UIShop> uiShop;
    engine::Ref<UISettings> uiSettings;
    engine::Ref<UIStageSelect> uiStageSelect;
    engine::Ref<LevelOrganizer> levelOrganizer;
    // One per stage, in stage order.
    std::vector<engine::Ref<StageButton>> stageBtn;
    engine::Ref<UIJobSelect> uiJobSelect;
    engine::Ref<UICatch> uiCatch;
    // Crossed on purpose: the appeared notice is a UIVaccine, the exterminated one a UIVaccined.
    engine::Ref<UIVaccine> uiVirus;
    engine::Ref<UIVaccined> uiVaccine;
    engine::Ref<UIStageNotice> uiStageNotice;

    // The state applied last.
    Enums::UISTATE currState = Enums::UISTATE::MENU;
    // People sent home and to quarantine in the current stage; the result screen resets them.
    int32_t cleared = 0;
    int32_t quarantined = 0;
    // Running index into stageBtn, and the stage-select panel that receives the next button.
    int32_t levelStage = 0;
    int32_t temp = 0;
    engine::Ref<engine::Object> room;

    static constexpr int kButtonsPerPanel = 9;
    static constexpr float kStageStartDelay = 2.2f;

    UIManager();

    // Raises the blocker now and applies `state` after `duration` seconds of real time (on a later
    // frame even for 0). Pending changes are independent; the last one to apply lowers the blocker.
    void UIState(Enums::UISTATE state, float duration);

    // The four ways behind the transition curtain: play from the menu, retry or go home; a chosen
    // stage; the next stage (`next` has no effect); a menu-side state.
    void StartTransition(bool loadStage, bool retry, float delay);
    void StartTransition(int32_t stage, float delay);
    void StartTransition(float delay, bool next, bool changeEnvi);
    void StartTransition(Enums::UISTATE state, float delay);

    void RaycastTarget(bool act);
    // The bribe popup, with the gameplay screen's board buttons hidden while it shows.
    void BribePhase(bool act);
    // The catch panel in place of the gameplay screen; resets the bar either way.
    void CatchingPhase(bool act);
    // False hides every hint; true hides every hint and then shows the one named.
    void Tutorial(Enums::TUTORIAL tutor, bool act);
    // The first LatestLevel stages become playable; a lock overlay is only ever taken off.
    void StageSelectLayout();
    // A stage that did not load is never opened: true, with the notice naming its file up, when
    // `level` is one of them.
    bool NoticeIfUnavailable(int32_t level);
    // A stage button was pressed.
    void LoadStages(int32_t level);

    // Start-up: builds every screen, the room and the stage buttons, then opens the menu.
    engine::Routine Preload();
    void Init();

    // The state asked for last, applied or still pending.
    Enums::UISTATE state() const { return requestedState_; }
    // The hint on show, if any.
    std::optional<Enums::TUTORIAL> shownTutorial() const { return shownTutorial_; }
    bool raycastActive() const;
    // The screens on show, by the name of the field that holds them, in field order.
    std::vector<std::string> ActiveScreens() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    // UIState with the delay to the clock's full precision: 0.4f is a shade over 0.4 s, which at 60 Hz
    // is a whole frame more.
    void ChangeState(Enums::UISTATE state, double seconds);
    engine::Routine LoadScreen(const char* name, engine::Ref<engine::Object>& field);
    engine::Routine LoadStageButtons();
    void FetchComponents();
    void BindStageButton(int32_t level);
    void AddLoadingBar(float value) const;
    void Apply(Enums::UISTATE state);
    void ApplyMenu();
    void ApplyResult();
    void ApplyInGame();
    void ApplyShop();
    void BackKey();
    void ActivateTransition() const;
    void HideTutorialObjects() const;

    Enums::UISTATE requestedState_ = Enums::UISTATE::MENU;
    int pendingStates_ = 0;
    std::optional<Enums::TUTORIAL> shownTutorial_;
};
