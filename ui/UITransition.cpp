/*
 * Runs each screen change as a routine behind a curtain. The StartTransition overloads pick one of
 * four routines with a common course: FadeIn waits for the curtain to close, the stage, cameras or
 * screen state are changed, at least one fixed update passes, and FadeOut uncovers the result.
 * After loading a stage a routine calls ReturnIfEmpty and, if that has gone back to the menu, ends
 * through FadeOutOverMenu. Finish then hides this object and opens the board where a stage was
 * entered.
 */
#include "ui/UITransition.h"

#include "content/ResourceManager.h"
#include "core/GameManager.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "room/DoctorScript.h"
#include "room/SettingRoom.h"
#include "ui/UIManager.h"

namespace {

GameManager* Game() {
    return GameManager::Instance();
}

void SetState(Enums::UISTATE state) {
    if (UIManager* ui = UIManager::Instance()) ui->UIState(state, 0);
}

void ShowRoomCamera(bool show) {
    GameManager* game = Game();
    SettingRoom* room = game ? game->scriptRoom.get() : nullptr;
    if (room && room->cam) room->cam->SetActive(show);
}

}  // namespace

void UITransition::StartTransition(bool loadStage, bool retry, float delay) {
    if (loadStage && Game()) Game()->StartGame();
    StartRoutine(PlayOrRetry(loadStage, retry, delay));
}

void UITransition::StartTransition(int32_t stage, float delay) {
    // Runs on the game manager alongside the transition, which does not wait for it; ChosenStage
    // awaits the stage's loading once the screen is covered.
    if (GameManager* game = Game()) game->StartRoutine(game->StartGameIE(stage));
    StartRoutine(ChosenStage(stage, delay));
}

void UITransition::StartTransition(float delay, bool /*next*/, bool changeEnvi) {
    StartRoutine(NextStage(delay, changeEnvi));
}

void UITransition::StartTransition(Enums::UISTATE state, float delay) {
    StartRoutine(MenuSide(state, delay));
}

engine::Routine UITransition::FadeIn(float delay) {
    co_await engine::WaitForRealSeconds(delay);
    // Real time like the fade out: a stage may be left while the game's clock stands still.
    if (engine::Image* curtain = background.get())
        world()
            .Get<engine::TweenEngine>()
            .To([curtain] { return curtain->alpha(); }, [curtain](float a) { curtain->SetAlpha(a); }, 1.0f,
                kFadeIn, *curtain)
            .SetUpdate(true);
    // The tween is not awaited itself, so this wait has to match its length: with a delay of 0.5
    // the covered work begins after 0.8 real seconds.
    co_await engine::WaitForRealSeconds(kFadeIn);
}

engine::Routine UITransition::PlayOrRetry(bool loadStage, bool retry, float delay) {
    co_await FadeIn(delay);
    GameManager* game = Game();
    if (retry) {
        if (game) co_await game->_LoadStage(false);
        if (ReturnIfEmpty()) {
            co_await FadeOutOverMenu();
            co_return;
        }
        SetState(Enums::UISTATE::INGAME);
    } else if (loadStage) {
        if (game) co_await game->_StartGame();
        if (ReturnIfEmpty()) {
            co_await FadeOutOverMenu();
            co_return;
        }
        ShowRoomCamera(false);
        SetState(Enums::UISTATE::INGAME);
    } else {
        // With neither flag set this is the way home: it loads no stage, so it needs no check for
        // an empty one.
        if (game) game->MainMenu();
        SetState(Enums::UISTATE::MENU);
    }
    co_await engine::WaitForFixedUpdate();
    if (loadStage || retry) co_await engine::WaitForFixedUpdate();
    // Both flags set take the retry path; the menu's StartGame has then run as well, and the board
    // rises twice.
    int openBoards = (loadStage ? 1 : 0) + (retry ? 1 : 0);
    FadeOut(openBoards > 0 ? End::HideThenOpenBoard : End::Hide, openBoards);
}

engine::Routine UITransition::ChosenStage(int32_t stage, float delay) {
    co_await FadeIn(delay);
    if (GameManager* game = Game()) co_await game->_LoadStage(int(stage));
    if (ReturnIfEmpty()) {
        co_await FadeOutOverMenu();
        co_return;
    }
    SetState(Enums::UISTATE::INGAME);
    co_await engine::WaitForFixedUpdate();
    FadeOut(End::OpenBoardThenHide, 1);
}

engine::Routine UITransition::NextStage(float delay, bool changeEnvi) {
    co_await FadeIn(delay);
    // The environment is swapped after the curtain has closed and before the next stage is loaded.
    if (changeEnvi)
        if (ResourceManager* resources = ResourceManager::Instance()) resources->ChangingEnvironment();
    ShowRoomCamera(false);
    if (GameManager* game = Game()) co_await game->_NextStage();
    if (ReturnIfEmpty()) {
        co_await FadeOutOverMenu();
        co_return;
    }
    SetState(Enums::UISTATE::INGAME);
    co_await engine::WaitForFixedUpdate();
    FadeOut(End::HideThenOpenBoard, 1);
}

engine::Routine UITransition::MenuSide(Enums::UISTATE state, float delay) {
    co_await FadeIn(delay);
    GameManager* game = Game();
    // Only the shop and the menu have cameras to set here; another state goes straight to the
    // switch.
    if (state == Enums::UISTATE::SHOP) {
        if (game) game->SetCamera(false);
    } else if (state == Enums::UISTATE::MENU && game) {
        if (game->doctorMainMenu) game->doctorMainMenu->object().SetActive(true);
        if (game->mainmenuCamera) game->mainmenuCamera->SetActive(true);
        ShowRoomCamera(false);
    }
    SetState(state);
    co_await engine::WaitForFixedUpdate();
    FadeOut(End::Hide, 0);
}

// Tells by the level controller whether the stage loaded. On true the menu is already set up and
// the caller must stop there, or it would go on to the INGAME state over it. Without a game
// manager it answers false and the transition carries on.
bool UITransition::ReturnIfEmpty() {
    GameManager* game = Game();
    // A stage that did not load has nobody in it, and a player in the first lessons could not leave it.
    if (!game || game->levelController()) return false;
    game->MainMenu();
    ShowRoomCamera(false);
    SetState(Enums::UISTATE::MENU);
    if (UIManager* ui = UIManager::Instance()) ui->NoticeIfUnavailable(game->Level());
    return true;
}

engine::Routine UITransition::FadeOutOverMenu() {
    co_await engine::WaitForFixedUpdate();
    FadeOut(End::Hide, 0);
}

void UITransition::FadeOut(End end, int openBoards) {
    engine::Image* curtain = background.get();
    if (!curtain) {
        Finish(end, openBoards);
        return;
    }
    // The tween completes 0.7 seconds later, when this component may be gone; the callback checks
    // the Ref before calling into it.
    engine::Ref<UITransition> self(this);
    world()
        .Get<engine::TweenEngine>()
        .To([curtain] { return curtain->alpha(); }, [curtain](float a) { curtain->SetAlpha(a); }, 0.0f,
            kFadeOut, *curtain)
        .SetUpdate(true)
        .OnComplete([self, end, openBoards] {
            if (self) self->Finish(end, openBoards);
        });
}

// The order differs by path: HideThenOpenBoard takes the curtain's object away before the board
// rises, OpenBoardThenHide opens the board first. A plain Hide comes with openBoards at 0, so the
// loop does nothing.
void UITransition::Finish(End end, int openBoards) {
    GameManager* game = Game();
    if (end == End::HideThenOpenBoard) object().SetActive(false);
    for (int i = 0; i < openBoards && game; ++i)
        game->OpenBoard();
    if (end != End::HideThenOpenBoard) object().SetActive(false);
}
