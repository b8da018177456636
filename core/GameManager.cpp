/*
 * Turns the saved record into a running game: Start fills the tables and opens the menu, a load
 * routine settles the level, and CommonTail builds that stage and connects its LevelController.
 * FinishStage records the result and moves the progress on, and _NextStage chooses from that
 * progress. Level() names the stage content to build while currLevel_ is the player's place in the
 * progress; the two part once replays are drawn at random. The load routines must set Level() and
 * call DestroyStage before CommonTail. The board methods are timed steps that share isDoneAnimate,
 * isSwipe_ and the tutorial counter.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "content/AudioManager.h"
#include "content/ResourceManager.h"
#include "core/KOZ.h"
#include "core/PlayerPrefsExt.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/PrefCommit.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "room/DoctorScript.h"
#include "services/AnalyticsManager.h"
#include "services/SDKController.h"
#include "ui/UIManager.h"

using Enums::TUTORIAL;

namespace {

// Seconds allowed for one move of the board or the card; the flags and hints that depend on the
// move change only after this wait.
constexpr float kBoardMove = 0.5f;
// Shared by the menu camera tween and the wait in StartGameIE, so both spans end together.
constexpr double kMenuHandOver = 2.5;

void ShowTutorial(TUTORIAL tutorial, bool isActive) {
    if (UIManager* ui = UIManager::Instance()) ui->Tutorial(tutorial, isActive);
}

// Firebase is reached through a static call and gets the event regardless; AppsFlyer gets it only
// while an AnalyticsManager exists.
void Report(const std::string& eventName, const std::string& parameter, const std::string& value) {
    SDKController::SendFirebaseAnalytics(eventName, parameter, value);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendAppsFlyerAnalytics(eventName, parameter, value);
}

constexpr int kMostStars = 3;

// The integer under `key` (0 when absent), brought into 0 to `most` with a warning naming the key.
int SavedInRange(const engine::PrefStore& store, const std::string& key, int most) {
    const int saved = store.GetInt(key, 0);
    if (saved >= 0 && saved <= most) return saved;
    const int kept = std::clamp(saved, 0, most);
    KOZ::LogWarning("Saved \"" + key + "\" of " + std::to_string(saved) + " is out of range; using " +
                    std::to_string(kept));
    return kept;
}

}  // namespace

glm::quat GameManager::OriginalRotCamera() {
    return engine::Transform::QuatFromEuler({6.78f, 0.0f, 0.0f});
}

// The order matters: the tables get their size and defaults first, because the Load methods loop
// over the existing sizes and LoadSkin falls back on the values already in the table. MainMenu
// comes last, when everything is loaded.
void GameManager::Start() {
    world().Get<engine::Input>().SetMultiTouchEnabled(false);
    equip_.assign(kCategories, 0);
    // By default variant 0 is owned in categories 1 to 10, and category 0 starts with nothing
    // owned.
    for (int i = 0; i < kCategories; ++i)
        for (int j = 0; j < kVariants; ++j)
            skin_[size_t(i)][size_t(j)] = i >= 1 && j == 0;

    data_ = UserData::Load();
    // Whatever the record held here is replaced: the stars live under their own keys and are read
    // by LoadStar, which needs one entry per stage to loop over.
    data_.saveStar.assign(size_t(Const::TOTAL_STAGE), 0);
    if (data_.isFirst) {
        // Groups the default tables and the cleared first-run flag into one commit, so the flag
        // cannot be saved as cleared without the defaults. The commit's scope closes before the
        // loads below.
        const engine::PrefCommit commit(engine::Preferences::Of(world()));
        SaveEquip();
        SaveSkin();
        SaveStar();
        data_.saveStar.assign(size_t(Const::TOTAL_STAGE), 0);
        data_.Save();
        IsFirst(false);
    }
    LoadEquip();
    LoadStar();
    LoadSkin();
    MainMenu();
}

void GameManager::levelController(LevelController* controller) {
    levelController_ = controller;
}

void GameManager::Skin(const SkinTable& table) {
    skin_ = table;
    SaveSkin();
}

// The list is cut or padded with zeros to kCategories, so the number of saved keys stays the same
// whatever the caller passes.
void GameManager::Equip(const std::vector<int>& list) {
    equip_ = list;
    equip_.resize(kCategories, 0);
    SaveEquip();
}

void GameManager::SaveStar() {
    KOZ::Log("SAVE STAR----------");
    engine::PrefStore& store = engine::Preferences::Of(world());
    for (size_t i = 0; i < data_.saveStar.size(); ++i)
        store.SetInt("SaveStar" + std::to_string(i), data_.saveStar[i]);
}

// Reads as many keys as the table has entries, so the table must be sized beforehand. Each value
// is held to 0 to 3, since FinishStage compares it with a new result and a too large one would
// block every later improvement.
void GameManager::LoadStar() {
    KOZ::Log("LOAD STAR----------");
    engine::PrefStore& store = engine::Preferences::Of(world());
    for (size_t i = 0; i < data_.saveStar.size(); ++i)
        data_.saveStar[i] = SavedInRange(store, "SaveStar" + std::to_string(i), kMostStars);
}

// The key is the category followed by the variant: category 10, variant 2 is "SaveSkin102". The
// last digit is the variant, so keys stay distinct as long as there are at most ten variants.
void GameManager::SaveSkin() {
    KOZ::Log("SAVE----------");
    for (int i = 0; i < kCategories; ++i)
        for (int j = 0; j < kVariants; ++j)
            PlayerPrefsExt::SetBool("SaveSkin" + std::to_string(i) + std::to_string(j),
                                    skin_[size_t(i)][size_t(j)]);
}

void GameManager::LoadSkin() {
    KOZ::Log("LOAD----------");
    for (int i = 0; i < kCategories; ++i) {
        for (int j = 0; j < kVariants; ++j) {
            bool& owned = skin_[size_t(i)][size_t(j)];
            // The current entry serves as the default, so a key that was not saved yet leaves the
            // ownership set in Start.
            owned = PlayerPrefsExt::GetBool("SaveSkin" + std::to_string(i) + std::to_string(j), owned);
        }
    }
}

void GameManager::SaveEquip() {
    KOZ::Log("SAVE EQUIP----------");
    engine::PrefStore& store = engine::Preferences::Of(world());
    for (size_t i = 0; i < equip_.size(); ++i)
        store.SetInt("SaveEquip" + std::to_string(i), equip_[i]);
}

// Absent keys give 0, the same value Start puts in the table. Unlike the stars, these values are
// not brought into a range.
void GameManager::LoadEquip() {
    KOZ::Log("LOAD EQUIP----------");
    engine::PrefStore& store = engine::Preferences::Of(world());
    for (size_t i = 0; i < equip_.size(); ++i)
        equip_[i] = store.GetInt("SaveEquip" + std::to_string(i), 0);
}

// The view and its cameras.

void GameManager::PlayBoard(const char* state) {
    if (Board* b = board.get())
        if (engine::Animator* animator = b->anim.get()) animator->Play(state);
}

void GameManager::PlayDoctor(const char* state) {
    if (DoctorScript* doctor = doctorMainMenu.get())
        if (engine::Animator* animator = doctor->anim.get()) animator->Play(state);
}

// The two cameras are switched as opposites, so the view is either the menu with its doctor or the
// stage.
void GameManager::ShowMenuView(bool menu) {
    if (DoctorScript* doctor = doctorMainMenu.get()) doctor->object().SetActive(menu);
    if (engine::Object* camera = mainmenuCamera.get()) camera->SetActive(menu);
    if (engine::Object* camera = inGameCamera.get()) camera->SetActive(!menu);
}

void GameManager::MarkTwoAndAHalfSeconds() {
    // The menu camera "moves" to where it already is: the tween only marks the hand-over span.
    if (engine::Object* camera = mainmenuCamera.get()) {
        engine::Transform& t = camera->transform();
        world().Get<engine::TweenEngine>().Move(t, t.position(), kMenuHandOver);
    }
}

void GameManager::SetCamera(bool isActive) {
    if (engine::Object* camera = mainmenuCamera.get()) camera->SetActive(isActive);
}

// Also the way back from a stage: a loaded one is destroyed and the tutorial count starts again
// from 0, which AfterIdRaised and OpenBoard read to choose their hints.
void GameManager::MainMenu() {
    tutorialCounter_ = 0;
    if (levelController_) DestroyStage();
    if (ResourceManager* resources = ResourceManager::Instance()) resources->ChangeMainMenuScene();
    if (DoctorScript* doctor = doctorMainMenu.get()) doctor->object().SetActive(true);
    if (engine::Object* camera = mainmenuCamera.get()) camera->SetActive(true);
    PlayDoctor("Win");
    if (engine::Object* camera = inGameCamera.get()) camera->SetActive(false);
}

// Only prepares the latest level and plays the hand-over; it starts no load routine itself. When
// all stages are done the planned level is empty and nothing is prepared.
void GameManager::StartGame() {
    PrepareStage(PlannedLoadLevel(true));
    PlayDoctor("Home");
    MarkTwoAndAHalfSeconds();
}

// Unlike the version without a level, this one loads the stage itself, when the camera tween
// completes.
void GameManager::StartGame(int stage) {
    PrepareStage(stage);
    PlayDoctor("Home");
    engine::Object* camera = mainmenuCamera.get();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    // The tween can outlast this object, so the callback holds a Ref and does nothing if the
    // manager is gone.
    engine::Ref<GameManager> self(this);
    world().Get<engine::TweenEngine>().Move(t, t.position(), kMenuHandOver).OnComplete([self, stage] {
        if (GameManager* game = self.get()) {
            game->ShowMenuView(false);
            game->StartRoutine(game->_LoadStage(stage));
        }
    });
}

// Switches to the stage view after the hand-over but does not build the stage. The wait is in real
// seconds, so the game's time scale does not stretch it.
engine::Routine GameManager::StartGameIE(int stage) {
    PrepareStage(stage);
    PlayDoctor("Home");
    MarkTwoAndAHalfSeconds();
    co_await engine::WaitForRealSeconds(kMenuHandOver);
    if (engine::Object* camera = inGameCamera.get()) camera->transform().SetPosition(OriginalPosCamera());
    ShowMenuView(false);
}

engine::Routine GameManager::_StartGame() {
    if (engine::Object* camera = inGameCamera.get()) camera->transform().SetPosition(OriginalPosCamera());
    ShowMenuView(false);
    // The bool selects the overload that loads the latest level; an int 1 here would load level 1
    // instead.
    co_await _LoadStage(true);
}

void GameManager::LoadStage(int level) {
    StartRoutine(_LoadStage(level));
}

void GameManager::LoadStage(bool isLatest) {
    StartRoutine(_LoadStage(isLatest));
}

// Loading.

bool GameManager::StageLoaded() const {
    return bool(levelController_);
}

// Returns at once when no stage is loaded, so a first load has no delay. Otherwise the three beat
// channels go silent and the old stage stays for one more second before the caller destroys it.
engine::Routine GameManager::SilenceBeatsOfLoadedStage() {
    if (!StageLoaded()) co_return;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->BeatVolume(0, 0);
        audio->BeatVolume(1, 0);
        audio->BeatVolume(2, 0);
    }
    co_await engine::WaitForSeconds(1);
}

void GameManager::ResetStageCounters() {
    totalPerson_ = 0;
    correctPerson_ = 0;
    earnings_.Reset();
    // The result screen counts the verdicts of this try only: a stage left by Retry or Home must not
    // hand its sent-home and quarantined counts on to the next one loaded.
    if (UIManager* ui = UIManager::Instance()) {
        ui->cleared = 0;
        ui->quarantined = 0;
    }
}

// Each reference is checked by itself, because stage content without a LevelController still
// leaves an environment to destroy. Resetting both makes StageLoaded false.
void GameManager::DestroyStage() {
    if (LevelController* controller = levelController_.get()) world().Destroy(controller->object());
    if (engine::Object* stage = environment_.get()) world().Destroy(*stage);
    levelController_.reset();
    environment_.reset();
}

// Computes without writing, so CommonTail can look ahead with it and FinishStage can apply it.
// Finishing the newest level, 5 of 5, gives 6 and 6; replaying 3 with 5 unlocked gives 4 and 5. At
// the largest int a number stays where it is rather than overflowing.
GameManager::Progress GameManager::ProgressAfterFinish() const {
    Progress after{currLevel_, LatestLevel()};
    if (after.current == after.latest && after.latest < std::numeric_limits<int32_t>::max())
        after.latest += 1;
    if (after.current < std::numeric_limits<int32_t>::max()) after.current += 1;
    return after;
}

// Empty means that the last stage has been passed and the level is to be drawn at random.
// Otherwise progress 6 and 6 gives 6, and 4 with 5 unlocked gives 4. A current or saved level of 0
// means none was played yet, so the latest is taken.
std::optional<int> GameManager::PlannedNextLevel(Progress progress) const {
    if (progress.latest > Const::TOTAL_STAGE) return std::nullopt;
    if (progress.current >= progress.latest || progress.current == 0 || Level() == 0) return progress.latest;
    return progress.current;
}

std::optional<int> GameManager::PlannedNextLevel() const {
    return PlannedNextLevel({currLevel_, LatestLevel()});
}

// Mirrors the choice in _LoadStage(bool) so that the level can be prepared before it is loaded;
// the two must be changed together. With `isLatest` false the saved level is loaded again.
std::optional<int> GameManager::PlannedLoadLevel(bool isLatest) const {
    if (LatestLevel() > Const::TOTAL_STAGE) return std::nullopt;
    return isLatest ? LatestLevel() : Level();
}

// Stage 1, level 5 gives "Prefabs/Stages/LevelController 1-5". PrepareStage and CommonTail both
// build the path here, so what is prepared is what gets loaded.
std::string GameManager::StagePath(int level) const {
    return "Prefabs/Stages/LevelController " + std::to_string(Stage()) + "-" + std::to_string(level);
}

void GameManager::PrepareStage(std::optional<int> level) {
    if (level) world().Get<engine::Resources>().Prepare(StagePath(*level));
}

int GameManager::RandomReplayLevel() {
    // 1 to 29: the last stage is never drawn again at random.
    return world().Get<engine::Random>().Range(1, Const::TOTAL_STAGE);
}

// Loads exactly this level, whatever is unlocked. Preparation is requested before the beats are
// silenced, so it can use that second of waiting.
engine::Routine GameManager::_LoadStage(int level) {
    isWin_ = false;
    PrepareStage(level);
    co_await SilenceBeatsOfLoadedStage();
    if (engine::Object* camera = inGameCamera.get()) camera->transform().SetRotation(OriginalRotCamera());
    PlayBoard("NoAnim");
    currLevel_ = level;
    // CommonTail takes the path from the saved level, so this must be written before it runs.
    Level(level);
    ResetStageCounters();
    DestroyStage();
    co_await CommonTail();
}

// Past the last stage a random level is built while currLevel_ follows the latest one. Otherwise
// `isLatest` moves both to the latest level, and without it both stay as they are, which repeats
// the saved level.
engine::Routine GameManager::_LoadStage(bool isLatest) {
    isWin_ = false;
    PrepareStage(PlannedLoadLevel(isLatest));
    co_await SilenceBeatsOfLoadedStage();
    PlayBoard("NoAnim");
    if (LatestLevel() > Const::TOTAL_STAGE) {
        Level(RandomReplayLevel());
        currLevel_ = LatestLevel();
    } else if (isLatest) {
        Level(LatestLevel());
        currLevel_ = Level();
    }
    ResetStageCounters();
    DestroyStage();
    co_await CommonTail();
}

// Continues from the progress FinishStage left, where currLevel_ has already moved on.
engine::Routine GameManager::_NextStage() {
    isWin_ = false;
    ShowMenuView(false);
    PrepareStage(PlannedNextLevel());
    co_await SilenceBeatsOfLoadedStage();
    PlayBoard("NoAnim");
    // The plan is worked out again after the wait, because progress may have changed since the
    // preparation above.
    if (std::optional<int> planned = PlannedNextLevel()) {
        currLevel_ = *planned;
        Level(*planned);
    } else {
        // No plan means a replay: with the latest level at 34 and a draw of 12, stage 12 is built
        // while currLevel_ becomes 34. The draw happens only here, so the preparation above had
        // nothing to start.
        Level(RandomReplayLevel());
        currLevel_ = LatestLevel();
    }
    ResetStageCounters();
    DestroyStage();
    KOZ::Log(LatestLevel());
    KOZ::Log(std::to_string(Stage()) + "-" + std::to_string(currLevel_));
    KOZ::Log(Level());
    co_await CommonTail();
}

// The shared end of the load routines. It drops the environment reference without destroying the
// object, so DestroyStage must have run, or the old stage would stay in the world with nothing
// pointing to it.
engine::Routine GameManager::CommonTail() {
    KOZ::Log(std::to_string(Stage()) + "-" + std::to_string(currLevel_));
    Report("StartGame", "Level", std::to_string(Level()));

    const std::string path = StagePath(Level());
    environment_.reset();
    if (auto stage = world().Get<engine::Resources>().LoadTemplate(path))
        environment_ = &world().Instantiate(*stage);
    else
        KOZ::LogError("Stage content missing at \"" + path + "\"");
    // Gives the new objects one fixed update before the controller is fetched and initialised.
    co_await engine::WaitForFixedUpdate();

    // Read again from the reference rather than kept as a pointer across the wait. If the content
    // was missing, both references stay empty, StageLoaded is false and FinishStage does nothing.
    engine::Object* stage = environment_.get();
    levelController_ = stage ? stage->GetComponent<LevelController>() : nullptr;
    if (LevelController* controller = levelController_.get()) controller->Init();
    // The song of the stage that follows this one is composed while this one is played.
    if (levelController_) PrepareStage(PlannedNextLevel(ProgressAfterFinish()));
    co_await engine::WaitForFixedUpdate();
}

// May be called repeatedly: it acts only when the controller says the stage is finished, and
// isWin_ lets one result through until a load routine clears it.
void GameManager::FinishStage() {
    LevelController* controller = levelController_.get();
    if (!controller || !controller->FinishCheck() || isWin_) return;
    isWin_ = true;

    // The stars, the level unlocked and the earnings are one result: saved together or not at all.
    const engine::PrefCommit commit(engine::Preferences::Of(world()));
    int stars = controller->TempStar();
    // Stars are kept only until the last stage has been passed; after that currLevel_ no longer
    // names the level that was built. The range check also guards the index below, as level 1 is
    // stored at entry 0.
    bool recordable =
        LatestLevel() <= Const::TOTAL_STAGE && currLevel_ >= 1 && currLevel_ <= Const::TOTAL_STAGE;
    // Only a better result replaces the saved one: 2 stars after 3 leave the 3.
    if (recordable && data_.saveStar[size_t(currLevel_ - 1)] < stars) {
        data_.saveStar[size_t(currLevel_ - 1)] = stars;
        SaveStar();
    }
    Report("FinishGame", "Level_Star", std::to_string(Level()) + "_" + std::to_string(stars));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(Enums::SFX::WIN);
    controller->SetConfetti(true);
    if (UIManager* ui = UIManager::Instance()) ui->UIState(Enums::UISTATE::RESULT, 0);
    // Taken before either number is written, because the calculation compares the two. Writing the
    // latest level first would make the current one look like a replay.
    const Progress after = ProgressAfterFinish();
    if (after.latest != LatestLevel()) LatestLevel(after.latest);
    currLevel_ = after.current;
    Receive(earnings_.TakePayment());
    // Started with the stage already, unless the stage's end changed what comes next.
    PrepareStage(PlannedNextLevel());
}

void GameManager::Receive(int amount) {
    // Written even when nothing comes in: the write flushes the record, as a stage's end always has.
    if (amount < 0) return;
    // A wallet at the top stays there rather than wrapping round to a debt.
    const int64_t total = int64_t(Money()) + amount;
    Money(int(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
}

bool GameManager::Spend(int amount) {
    // A negative amount is refused because subtracting it would add money. An amount equal to the
    // wallet is accepted and leaves 0.
    if (amount < 0 || Money() < amount) return false;
    Money(Money() - amount);
    return true;
}

bool GameManager::Donate(int amount) {
    // Opened before Spend, whose own save then belongs to the same commit as the funds. A refused
    // amount returns before anything is written.
    const engine::PrefCommit commit(engine::Preferences::Of(world()));
    if (!Spend(amount)) return false;
    VaccinePercentage(VaccinePercentage() + float(amount));
    return true;
}

void GameManager::Cure(bool anotherVirus) {
    // Each setter below saves the whole record by itself; the commit joins the four writes into
    // one.
    const engine::PrefCommit commit(engine::Preferences::Of(world()));
    UnlockableDisease(UnlockableDisease() + 1);
    VaccinePercentage(0.0f);
    NewVaccine(true);
    NewVirus(anotherVirus);
}

// The board moments.

engine::Routine GameManager::WaitaFrame(std::function<void()> action, float time) {
    co_await engine::WaitForSeconds(time);
    if (action) action();
}

// isBoard_ is set at once, but isDoneAnimate stays false until the half-second move is over. The
// card hint appears only in the swipe tutorial, at count 0 and at count 5, which AfterIdRaised
// sets after showing the rule.
void GameManager::OpenBoard() {
    ShowTutorial(TUTORIAL::VIEW_RULE, false);
    isBoard_ = true;
    isDoneAnimate = false;
    PlayBoard("HandUpList");
    StartRoutine(WaitaFrame(
        [this] {
            isDoneAnimate = true;
            if (IsSwipeTutorial() && (tutorialCounter_ == 0 || tutorialCounter_ == 5))
                ShowTutorial(TUTORIAL::VIEW_CARD, true);
        },
        kBoardMove));
}

void GameManager::CloseBoard() {
    isDoneAnimate = false;
    PlayBoard("HandDownList");
    StartRoutine(CloseBoardSequence());
}

// The board goes down for half a second, then the card is raised for another half. isBoard_ stays
// true for the whole second, and isDoneAnimate ends up true even if OpenID returned without
// raising a card.
engine::Routine GameManager::CloseBoardSequence() {
    co_await engine::WaitForSeconds(kBoardMove);
    OpenID();
    co_await engine::WaitForSeconds(kBoardMove);
    isDoneAnimate = true;
    isBoard_ = false;
}

// Does nothing while the thermometer is up or during an escape, and raises no card without a
// current patient.
void GameManager::OpenID() {
    if (isThermoUp || isEscape_) return;
    isDoneAnimate = false;
    LevelController* controller = levelController_.get();
    Character* patient = controller ? controller->CurrentCharacter() : nullptr;
    if (!patient) return;
    // The bribe takes the place of the card: AfterIdRaised is not scheduled, so this call does not
    // enable swiping.
    if (controller->BribeOffered(*patient)) {
        controller->OfferBribe(*patient);
        return;
    }
    PlayBoard(Board::CardUpState(patient->IsFakeID()));
    StartRoutine(WaitaFrame([this] { AfterIdRaised(); }, kBoardMove));
}

// Runs once the card is up, which is when swiping is allowed.
void GameManager::AfterIdRaised() {
    isSwipe_ = true;
    isDoneAnimate = true;
    // Count 0 hides the rule and goes on to the swipe-right hint, as do other counts except 4 and
    // 5. Count 4 shows the rule and moves to 5, so the next card gets the swipe-left hint and ends
    // the tutorial for good, since the flag is saved.
    if (IsSwipeTutorial()) {
        if (tutorialCounter_ == 0) ShowTutorial(TUTORIAL::VIEW_RULE, false);
        if (tutorialCounter_ == 4) {
            ShowTutorial(TUTORIAL::VIEW_RULE, true);
            tutorialCounter_ += 1;
        } else if (tutorialCounter_ == 5) {
            ShowTutorial(TUTORIAL::SWIPE_LEFT, true);
            IsSwipeTutorial(false);
        } else {
            ShowTutorial(TUTORIAL::SWIPE_RIGHT, true);
        }
    }
    if (isCheckingCelcius_ && IsCelciusTutorial()) {
        ShowTutorial(TUTORIAL::CHECK_TEMP, true);
        // Saved as false at once, so the temperature hint is shown a single time.
        IsCelciusTutorial(false);
    }
}

// Lowers the card with the state that matches the patient's real or fake ID, as OpenID raised it.
// It leaves the flags alone, so isSwipe_ is not cleared here.
void GameManager::CloseID() {
    if (isThermoUp) return;
    LevelController* controller = levelController_.get();
    Character* patient = controller ? controller->CurrentCharacter() : nullptr;
    if (patient) PlayBoard(Board::CardDownState(patient->IsFakeID()));
}
