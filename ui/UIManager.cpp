/*
 * Builds the screens one after another at start-up and then decides which of them show. A state
 * change goes through ChangeState, which raises the touch blocker and schedules Apply; Apply
 * switches the screens, records currState and lowers the blocker once no change is pending. The
 * StartTransition overloads hand the change to the transition screen instead, and the bribe, catch
 * and tutorial phases overlay or swap parts of gameplay without touching currState. The component
 * pointers come from FetchComponents and may be null before it has run, hence the null tests
 * around their use.
 */
#include "ui/UIManager.h"

#include <string>
#include <utility>

#include "content/AudioManager.h"
#include "content/PreLoader.h"
#include "content/ResourceManager.h"
#include "core/Const.h"
#include "core/GameManager.h"
#include "core/KOZ.h"
#include "core/UnavailableStages.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelOrganizer.h"
#include "room/SettingRoom.h"
#include "room/UIShop.h"
#include "services/AdsZABManager.h"
#include "ui/StageButton.h"
#include "ui/UICatch.h"
#include "ui/UIGameplay.h"
#include "ui/UIJobSelect.h"
#include "ui/UILeave.h"
#include "ui/UILoading.h"
#include "ui/UIMenu.h"
#include "ui/UIResult.h"
#include "ui/UISettings.h"
#include "ui/UIStageNotice.h"
#include "ui/UIStageSelect.h"
#include "ui/UITransition.h"
#include "ui/UIVaccine.h"
#include "ui/UIVaccined.h"
#include "ui/UiFeedback.h"
#include "ui/util/Chronos.h"
#include "ui/util/ScreenOptimizer.h"

using Enums::TUTORIAL;
using Enums::UISTATE;

namespace {

constexpr double kMenuOpenDelay = 0.4;
constexpr double kCheckFpsDelay = 0.4;
constexpr float kMenuLightY = -30.0f;
constexpr float kShopLightY = -103.894f;

// A screen field can be null while start-up is still loading it, so callers list screens freely
// and the check sits here.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetLight(float y) {
    GameManager* game = GameManager::Instance();
    if (game && game->gameLight) game->gameLight->transform().SetEulerAngles({50.0f, y, 0.0f});
}

void SetTimeScaleOne() {
    if (engine::World* world = engine::World::CurrentOrNull()) world->time().timeScale = 1.0;
}

SettingRoom* ScriptRoom() {
    GameManager* game = GameManager::Instance();
    return game ? game->scriptRoom.get() : nullptr;
}

void BringToFront(const engine::Ref<engine::Object>& object) {
    if (object) object->SetAsLastSibling();
}

}  // namespace

// Sized before Preload runs, so an index below TOTAL_STAGE reaches an empty Ref rather than past
// the end.
UIManager::UIManager() : stageBtn(size_t(Const::TOTAL_STAGE)) {}

void UIManager::Start() {
    Init();
}

void UIManager::Init() {
    StartRoutine(Preload());
}

engine::Routine UIManager::LoadScreen(const char* name, engine::Ref<engine::Object>& field) {
    engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
    // The callback may write through the reference after this routine has been suspended, so field
    // must outlive the load; the callers pass members of this object.
    co_await PreLoader::Load(
        std::string(Const::UI_PATH) + name, [&field](engine::Object* instance) { field = instance; }, parent,
        false);
}

void UIManager::AddLoadingBar(float value) const {
    if (uiLoading) uiLoading->AddLoadingBar(value);
}

engine::Routine UIManager::Preload() {
    stageBtn.assign(size_t(Const::TOTAL_STAGE), nullptr);
    // A loading screen already assigned is used as it is; otherwise it is loaded first, since
    // AddLoadingBar has nothing to report to before uiLoading is set.
    if (!loadingScreen) {
        engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
        co_await PreLoader::Load(
            std::string(Const::UI_PATH) + "Loading",
            [this](engine::Object* instance) { loadingScreen = instance; }, parent, true);
    }
    uiLoading = PreLoader::Get<UILoading>(loadingScreen.get());
    AddLoadingBar(0.1f);
    co_await LoadScreen("Menu", mainMenu);

    // The screens made from here on are inactive, so the loading screen stays on top of what shows.
    if (loadingScreen) loadingScreen->SetAsLastSibling();
    co_await LoadScreen("Gameplay", gameplay);
    co_await LoadScreen("Catch", catchObj);
    co_await LoadScreen("Bribe", bribe);

    AddLoadingBar(0.1f);
    co_await LoadScreen("Shop", shop);
    co_await LoadScreen("Settings", settings);
    co_await LoadScreen("Result", result);
    co_await LoadScreen("Vaccines", vaccine);
    co_await LoadScreen("Virus", virus);

    AddLoadingBar(0.1f);
    co_await LoadScreen("JobSelect", jobSelect);
    co_await LoadScreen("StageSelect", stageSelect);
    co_await LoadScreen("Leave", leaveConfirm);
    co_await LoadScreen("StageNotice", stageNotice);

    AddLoadingBar(0.1f);
    co_await LoadScreen("Transition", transition);
    // BackKey ignores the key until this field is set, so loading the blocker last keeps the key
    // without effect while the other screens are made.
    co_await LoadScreen("Raycast", raycast);

    // The steps below rely on the pointers found here: levelOrganizer for the levels,
    // uiStageSelect for the buttons, uiSettings and uiShop for their Init.
    FetchComponents();

    co_await PreLoader::Load(
        std::string(Const::ROOM_PATH) + "Room", [this](engine::Object* instance) { room = instance; }, true);
    if (GameManager* game = GameManager::Instance())
        game->scriptRoom = PreLoader::Get<SettingRoom>(room.get());
    co_await engine::WaitForFixedUpdate();

    if (levelOrganizer) co_await levelOrganizer->PreLoad();
    co_await LoadStageButtons();

    AddLoadingBar(0.3f);
    if (SettingRoom* setting = ScriptRoom()) setting->StartRoutine(setting->OpenRoom());
    co_await engine::WaitForFixedUpdate();

    if (AudioManager* audio = AudioManager::Instance()) co_await audio->Preload();

    if (ResourceManager* resources = ResourceManager::Instance()) resources->ChangingEnvironment();
    if (uiSettings) uiSettings->Init();
    if (uiShop) uiShop->Init();
    // The last step of the bar: four of 0.1 above, two of 0.1 in FetchComponents, one of 0.3 and
    // this 0.1 add up to 1.
    AddLoadingBar(0.1f);
    if (uiLoading) uiLoading->FadeAnimation();
    ChangeState(UISTATE::MENU, kMenuOpenDelay);

    co_await engine::WaitForSeconds(kCheckFpsDelay);
    GameManager* game = GameManager::Instance();
    if (game && game->optimizer) game->optimizer->CheckFPS();
}

void UIManager::FetchComponents() {
    levelOrganizer = PreLoader::Get<LevelOrganizer>(&object());
    uiMenu = PreLoader::Get<UIMenu>(mainMenu.get());
    uiGameplay = PreLoader::Get<UIGameplay>(gameplay.get());
    uiLeaveConf = PreLoader::Get<UILeave>(leaveConfirm.get());
    uiResult = PreLoader::Get<UIResult>(result.get());
    AddLoadingBar(0.1f);
    uiShop = PreLoader::Get<UIShop>(shop.get());
    uiStageSelect = PreLoader::Get<UIStageSelect>(stageSelect.get());
    uiSettings = PreLoader::Get<UISettings>(settings.get());
    uiTransition = PreLoader::Get<UITransition>(transition.get());
    uiJobSelect = PreLoader::Get<UIJobSelect>(jobSelect.get());
    uiCatch = PreLoader::Get<UICatch>(catchObj.get());
    // The names cross here: the virus screen carries a UIVaccine and the vaccine screen a
    // UIVaccined.
    uiVirus = PreLoader::Get<UIVaccine>(virus.get());
    uiVaccine = PreLoader::Get<UIVaccined>(vaccine.get());
    uiStageNotice = PreLoader::Get<UIStageNotice>(stageNotice.get());
    AddLoadingBar(0.1f);
}

// Makes one button per level, in list order. levelStage counts the buttons made and temp selects
// the panel, moving on when levelStage reaches a multiple of kButtonsPerPanel. Running out of
// panels ends the loop with an error, leaving later levels without a button.
engine::Routine UIManager::LoadStageButtons() {
    if (!levelOrganizer || !uiStageSelect) co_return;
    for (size_t i = 0; i < levelOrganizer->levelList.size(); ++i) {
        const auto& panels = uiStageSelect->stageData;
        engine::Object* panel =
            size_t(temp) < panels.size() ? panels[size_t(temp)].panelStage.get() : nullptr;
        if (!panel) {
            KOZ::LogError("Stage select has no panel " + std::to_string(temp) + " for more stage buttons");
            co_return;
        }
        co_await PreLoader::Load(
            std::string(Const::UI_PATH) + "StageButton",
            [this](engine::Object* instance) { stageBtnObj = instance; }, &panel->transform());
        const Level& level = levelOrganizer->levelList[i];
        // Named after its stage, so each button has a path of its own rather than thirty alike.
        if (engine::Object* made = stageBtnObj.get())
            made->SetName("Stage" + std::to_string(level.levelText));
        StageButton* button = PreLoader::Get<StageButton>(stageBtnObj.get());
        if (size_t(levelStage) < stageBtn.size()) stageBtn[size_t(levelStage)] = button;
        if (button) {
            if (button->levelText) button->levelText->SetText(std::to_string(level.levelText));
            button->level = level.levelText;
            if (button->unlocked)
                button->unlocked->SetInteractable(
                    level.isUnlock && !world().Get<UnavailableStages>().Contains(level.levelText));
        }
        // Has to run before levelStage moves on, as it uses that index to store the button in the
        // matching level.
        BindStageButton(level.levelText);
        ++levelStage;
        if (levelStage % kButtonsPerPanel == 0) ++temp;
    }
}

void UIManager::BindStageButton(int32_t level) {
    engine::Button* button = PreLoader::Get<engine::Button>(stageBtnObj.get());
    if (!button) return;
    if (levelOrganizer && size_t(levelStage) < levelOrganizer->levelList.size())
        levelOrganizer->levelList[size_t(levelStage)].levelSelect = button;
    button->onClick.AddListener([this, level] { LoadStages(level); });
}

void UIManager::UIState(UISTATE state, float duration) {
    ChangeState(state, duration);
}

// Raises the blocker at once but applies the state later. requestedState_ tells where the game is
// heading while currState still names the last state applied. With two changes pending the count
// is 2: the first Apply brings it to 1 and leaves the blocker up, the second brings it to 0 and
// lowers it.
void UIManager::ChangeState(UISTATE state, double seconds) {
    requestedState_ = state;
    ++pendingStates_;
    RaycastTarget(true);
    engine::Ref<UIManager> self(this);
    Chronos::WaitOnRealtime(
        [self, state] {
            if (self) self->Apply(state);
        },
        seconds);
}

void UIManager::Apply(UISTATE state) {
    switch (state) {
        case UISTATE::MENU:
            ApplyMenu();
            break;
        case UISTATE::LEAVE:
            SetActive(leaveConfirm, true);
            break;
        case UISTATE::RESULT:
            ApplyResult();
            break;
        case UISTATE::INGAME:
            // EnableUIGameplay, called from here, may itself request VIRUS. That adds one to the
            // count, so whichever of the two changes ends first leaves the blocker up.
            ApplyInGame();
            break;
        case UISTATE::SETTINGS:
            SetActive(settings, true);
            SetActive(mainMenu, false);
            break;
        case UISTATE::STAGESELECT:
            if (uiStageSelect) uiStageSelect->SetStar();
            StageSelectLayout();
            SetActive(stageSelect, true);
            break;
        case UISTATE::JOBSELECT:
            break;
        case UISTATE::SHOP:
            ApplyShop();
            break;
        case UISTATE::VACCINE:
            if (uiVaccine) uiVaccine->EnableUIVaccine();
            SetActive(vaccine, true);
            SetActive(result, false);
            break;
        case UISTATE::VIRUS:
            // No other screen is hidden, so the virus announcement opens over the one already up.
            if (uiVirus) uiVirus->EnableUIVaccine();
            SetActive(virus, true);
            break;
    }
    currState = state;
    // The blocker stays up while another change is still on its way: a touch landing now would reach
    // a screen that is about to go.
    if (pendingStates_ > 0) --pendingStates_;
    if (pendingStates_ == 0) RaycastTarget(false);
}

void UIManager::ApplyMenu() {
    SetLight(kMenuLightY);
    // The menu is refreshed before it is shown, and the screens it replaces are switched off
    // around it; loadingScreen is among them because the first menu change ends start-up.
    if (uiMenu) uiMenu->EnableUIMenu();
    for (auto* screen : {&loadingScreen, &stageSelect, &leaveConfirm})
        SetActive(*screen, false);
    SetActive(mainMenu, true);
    for (auto* screen : {&gameplay, &shop, &jobSelect, &settings, &bribe})
        SetActive(*screen, false);
}

void UIManager::ApplyResult() {
    GameManager* game = GameManager::Instance();
    if (game && game->adsManager) game->adsManager->Showintersitial();
    if (uiResult) uiResult->EnableUIResult();
    // The time scale is reset so that nothing slowed or paused in play carries over into the
    // result screen.
    SetTimeScaleOne();
    SetActive(gameplay, false);
    SetActive(result, true);
}

void UIManager::ApplyInGame() {
    // Resets the display before the screen is switched on. The virus screen is in neither list
    // below, as this call may just have asked for it to be shown.
    if (uiGameplay) uiGameplay->EnableUIGameplay();
    SetLight(kMenuLightY);
    SetTimeScaleOne();
    for (auto* screen : {&result, &jobSelect, &stageSelect, &mainMenu})
        SetActive(*screen, false);
    SetActive(gameplay, true);
    for (auto* screen : {&bribe, &shop, &vaccine})
        SetActive(*screen, false);
}

void UIManager::ApplyShop() {
    SetTimeScaleOne();
    if (uiShop) uiShop->EnableUIShop();
    SetLight(kShopLightY);
    SetActive(mainMenu, false);
    SetActive(result, false);
    SetActive(shop, true);
}

void UIManager::ActivateTransition() const {
    SetActive(transition, true);
}

// Overload choice depends on argument order: bool, bool, float here against float, bool, bool
// below. A call like StartTransition(false, true, 0) lands here because its first two arguments
// match exactly, so keep real bools in front.
void UIManager::StartTransition(bool loadStage, bool retry, float delay) {
    ActivateTransition();
    if (uiTransition) uiTransition->StartTransition(loadStage, retry, delay);
}

void UIManager::StartTransition(int32_t stage, float delay) {
    ActivateTransition();
    if (uiTransition) uiTransition->StartTransition(stage, delay);
}

void UIManager::StartTransition(float delay, bool next, bool changeEnvi) {
    ActivateTransition();
    if (uiTransition) uiTransition->StartTransition(delay, next, changeEnvi);
}

void UIManager::StartTransition(UISTATE state, float delay) {
    ActivateTransition();
    if (uiTransition) uiTransition->StartTransition(state, delay);
}

void UIManager::RaycastTarget(bool act) {
    SetActive(raycast, act);
}

bool UIManager::raycastActive() const {
    return raycast && raycast->activeInHierarchy();
}

std::vector<std::string> UIManager::ActiveScreens() const {
    // Each entry points at the field itself, so the result reflects the moment of the call; names
    // come back in table order, not in drawing order.
    const std::pair<const char*, const engine::Ref<engine::Object>*> screens[] = {
        {"loadingScreen", &loadingScreen},
        {"mainMenu", &mainMenu},
        {"gameplay", &gameplay},
        {"leaveConfirm", &leaveConfirm},
        {"result", &result},
        {"shop", &shop},
        {"settings", &settings},
        {"raycast", &raycast},
        {"transition", &transition},
        {"stageSelect", &stageSelect},
        {"jobSelect", &jobSelect},
        {"catchObj", &catchObj},
        {"bribe", &bribe},
        {"vaccine", &vaccine},
        {"virus", &virus},
        {"stageNotice", &stageNotice}};
    std::vector<std::string> active;
    for (const auto& [name, screen] : screens)
        if (*screen && (*screen)->activeInHierarchy()) active.emplace_back(name);
    return active;
}

void UIManager::BribePhase(bool act) {
    // Popup and board buttons are opposites: true shows the popup and hides the buttons, false
    // does the reverse.
    SetActive(bribe, act);
    if (uiGameplay) uiGameplay->BribePhase(act);
}

void UIManager::CatchingPhase(bool act) {
    // Runs on opening and on closing, and reads the tap-tutorial flag, so it must precede the line
    // that clears it. On the first catch the hint is shown, then the flag drops, and the closing
    // call hides the hint.
    if (uiCatch) uiCatch->EnableUICatch();
    SetActive(catchObj, act);
    SetActive(gameplay, !act);
    GameManager* game = GameManager::Instance();
    if (game && game->IsTapTutorial()) game->IsTapTutorial(false);
}

void UIManager::HideTutorialObjects() const {
    if (!uiGameplay) return;
    UIGameplay& screen = *uiGameplay;
    for (auto* hint : {&screen.swipeLeftTutorial, &screen.swipeRightTutorial, &screen.checkTempTutorial,
                       &screen.viewRuleTutorial, &screen.viewCardTutorial, &screen.dimmerTutorial})
        SetActive(*hint, false);
}

void UIManager::Tutorial(TUTORIAL tutor, bool act) {
    // The hints are hidden first, so moving from one tutorial step to the next cannot leave two
    // showing.
    HideTutorialObjects();
    shownTutorial_.reset();
    if (!act) return;
    // Recorded even if the gameplay screen is absent, so shownTutorial_ names the step asked for
    // and is no proof that a hint is visible.
    shownTutorial_ = tutor;
    if (!uiGameplay) return;
    UIGameplay& screen = *uiGameplay;
    auto bringButton = [](const engine::Ref<engine::Button>& button) {
        if (button) button->object().SetAsLastSibling();
    };
    switch (tutor) {
        case TUTORIAL::SWIPE_LEFT:
            SetActive(screen.swipeLeftTutorial, true);
            break;
        case TUTORIAL::SWIPE_RIGHT:
            SetActive(screen.swipeRightTutorial, true);
            break;
        case TUTORIAL::CHECK_TEMP:
            SetActive(screen.checkTempTutorial, true);
            SetActive(screen.dimmerTutorial, true);
            BringToFront(screen.dimmerTutorial);
            BringToFront(screen.checkTempTutorial);
            // With its raycast target off the dimmer only darkens, and touches reach what lies
            // beneath it.
            if (screen.dimmer) screen.dimmer->SetRaycastTarget(false);
            break;
        case TUTORIAL::VIEW_RULE:
            SetActive(screen.dimmerTutorial, true);
            SetActive(screen.viewRuleTutorial, true);
            // Each call puts its object above the previous one: dimmer, hint, then the clipboard
            // button. The dimmer takes touches in this step, so the button has to end above it to
            // be pressed.
            BringToFront(screen.dimmerTutorial);
            BringToFront(screen.viewRuleTutorial);
            bringButton(screen.clipboard);
            if (screen.dimmer) screen.dimmer->SetRaycastTarget(true);
            break;
        case TUTORIAL::VIEW_CARD:
            SetActive(screen.dimmerTutorial, true);
            SetActive(screen.viewCardTutorial, true);
            BringToFront(screen.dimmerTutorial);
            BringToFront(screen.viewCardTutorial);
            bringButton(screen.card);
            if (screen.dimmer) screen.dimmer->SetRaycastTarget(true);
            break;
    }
}

// Walks the levels again with levelStage as the shared index, which is why it restarts at 0. With
// LatestLevel() at 3, indexes 0, 1 and 2 are unlocked unless unavailable; later levels keep
// whatever isUnlock they had. The level data changes even where a button is missing.
void UIManager::StageSelectLayout() {
    levelStage = 0;
    GameManager* game = GameManager::Instance();
    if (!levelOrganizer || !game) return;
    for (Level& level : levelOrganizer->levelList) {
        StageButton* button =
            size_t(levelStage) < stageBtn.size() ? stageBtn[size_t(levelStage)].get() : nullptr;
        // A stage that did not load keeps its lock however far the player has come.
        if (world().Get<UnavailableStages>().Contains(level.levelText))
            level.isUnlock = false;
        else if (levelStage < game->LatestLevel()) {
            level.isUnlock = true;
            if (button && button->locked) button->locked->SetActive(false);
        }
        if (button && button->unlocked) button->unlocked->SetInteractable(level.isUnlock);
        ++levelStage;
    }
}

bool UIManager::NoticeIfUnavailable(int32_t level) {
    const UnavailableStages& unavailable = world().Get<UnavailableStages>();
    if (!unavailable.Contains(level)) return false;
    // The answer is true even without a notice panel, so the caller learns that the stage is
    // unavailable either way.
    if (uiStageNotice) uiStageNotice->Show(UnavailableStages::Notice(level, unavailable.File(level)));
    return true;
}

void UIManager::LoadStages(int32_t level) {
    UiFeedback::Sound(Enums::SFX::ACCEPT);
    // Both closing animations are started, whichever screen the press came from, and the
    // transition gets kStageStartDelay as its delay.
    if (uiMenu && uiMenu->anim) uiMenu->anim->Play("Close");
    if (uiStageSelect && uiStageSelect->anim) uiStageSelect->anim->Play("Close");
    StartTransition(level, kStageStartDelay);
}

void UIManager::Update() {
    if (world().Get<engine::Input>().backPressedThisFrame()) BackKey();
}

void UIManager::BackKey() {
    // Before start-up has made the blocker there is no screen to answer. While the curtain is up a
    // move is already under way, and a second one would run a second transition over it.
    if (!raycast || raycastActive()) return;
    if (transition && transition->activeInHierarchy()) return;
    // The notice is not a UISTATE, so it has to be tested before the switch; otherwise the key
    // would act on the screen under it.
    if (uiStageNotice && uiStageNotice->IsShown()) {
        uiStageNotice->Confirm();
        return;
    }
    // Goes by the state applied, not the one requested. Outside the menu the key calls the
    // screen's own method instead of changing state here, so that screen's way out stays in one
    // place.
    switch (currState) {
        case UISTATE::MENU:
            UiFeedback::Accept();
            UIState(UISTATE::LEAVE, 0);
            break;
        case UISTATE::LEAVE:
            if (uiLeaveConf) uiLeaveConf->Cancel();
            break;
        case UISTATE::RESULT:
            if (uiResult) uiResult->NextStage();
            break;
        case UISTATE::SETTINGS:
            if (uiSettings) uiSettings->Accept();
            break;
        case UISTATE::STAGESELECT:
            if (uiStageSelect) uiStageSelect->MainMenu();
            break;
        case UISTATE::JOBSELECT:
            if (uiJobSelect) uiJobSelect->Home();
            break;
        case UISTATE::SHOP:
            if (uiShop) uiShop->Home();
            break;
        case UISTATE::INGAME:
        case UISTATE::VACCINE:
        case UISTATE::VIRUS:
            break;
    }
}
