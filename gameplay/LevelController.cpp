/*
 * Runs a stage's queue of patients from start-up to the last one leaving. Init numbers the
 * patients, and ChangingCurrentCharacter then moves counterCharacter_ on, picks the patient at
 * that index and either starts a fight or walks the queue forward, with an escape sometimes
 * running alongside. Fights, escapes, temperature checks and bribes are chains of timed routines
 * and tween callbacks that share the flags on GameManager, which decide whether input and the ID
 * card are available. Each encounter has to restore those flags and the counter before the queue
 * can go on.
 */
#include "gameplay/LevelController.h"

#include "content/AudioManager.h"
#include "content/ResourceManager.h"
#include "core/GameManager.h"
#include "core/KOZ.h"
#include "engine/platform/Random.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "gameplay/Board.h"
#include "gameplay/CameraFollow.h"
#include "gameplay/Character.h"
#include "gameplay/Facing.h"
#include "services/AdsZABManager.h"
#include "ui/UIGameplay.h"
#include "ui/UIManager.h"

using Enums::DO_STATUS;

namespace {

constexpr double kStep = 1.0;
constexpr double kTurn = 0.3;
constexpr double kBoardDelay = 0.5;
constexpr double kFightTurn = 1.0;
constexpr double kFightToQuarantine = 2.5;
constexpr double kFightPause = 0.5;
constexpr double kRun = 10.0;
constexpr double kBeforeChase = 1.0;
constexpr double kCameraToRunner = 0.7;
constexpr double kCameraBack = 1.0;
constexpr double kCuffed = 2.0;
constexpr double kCuffWalk = 6.0;
constexpr double kCardMove = 0.5;
constexpr double kScan = 2.0;
constexpr float kChaseHeight = 1.71f;
constexpr float kChaseBehind = 3.0f;
const glm::vec3 kFacingDoctor{0.0f, 180.0f, 0.0f};
// Where a handcuffed runner looks while the cuffs go on: back down the line, away from the spot.
const glm::vec3 kCuffLook{0.0f, 0.0f, -10.0f};

GameManager* Game() {
    return GameManager::Instance();
}

UIManager* Ui() {
    return UIManager::Instance();
}

// The star bar and stars of the in-game display, after a verdict that did not come from a swipe.
void RefreshDisplay() {
    UIManager* ui = Ui();
    if (UIGameplay* hud = ui ? ui->uiGameplay.get() : nullptr) hud->UpdateUIGameplay();
}

engine::TweenEngine& Tweens(engine::World& world) {
    return world.Get<engine::TweenEngine>();
}

glm::vec3 PositionOf(const engine::Ref<engine::Object>& object, const glm::vec3& fallback) {
    engine::Object* o = object.get();
    return o ? o->transform().position() : fallback;
}

void Show(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void LevelController::CurrentCharacter(Character* character) {
    currentCharacter_ = character;
}

// Place 0 is the inspection spot at the origin; the others stand aside by kLineAside, with place 2
// at a depth of twice kPlaceInLine. StepForward moves a patient by the same spacing.
glm::vec3 LevelController::PlaceInLine(int place) {
    if (place <= 0) return glm::vec3(0.0f);
    return {kLineAside, 0.0f, kPlaceInLine * float(place)};
}

// An index past the end gives null, which is how ChangingCurrentCharacter learns that the queue
// has run out.
Character* LevelController::At(int line) const {
    if (line < 0 || size_t(line) >= listCharacter_.size()) return nullptr;
    return listCharacter_[size_t(line)].get();
}

void LevelController::PlayBoard(const char* state) {
    GameManager* game = Game();
    Board* board = game ? game->board.get() : nullptr;
    if (engine::Animator* animator = board ? board->anim.get() : nullptr) animator->Play(state);
}

// Does nothing without a current patient, so after the last one the board keeps what it showed.
void LevelController::FillBoard() {
    Character* patient = currentCharacter_.get();
    GameManager* game = Game();
    Board* board = game ? game->board.get() : nullptr;
    if (patient && board)
        board->ChangingBoard(patient->CharaSprite(), patient->CharaName(), patient->Celcius(),
                             patient->hideCelcius);
}

// Start-up of the stage.

void LevelController::Init() {
    listCharacter_.clear();
    for (Character* character : object().GetComponentsInChildren<Character>(true)) {
        // The controller's own object is not part of the queue, even if it carries a Character.
        if (&character->object() == &object()) continue;
        // The line number equals the index in the list, so At(CurrentLine()) finds the same
        // patient; WalkQueue and CheckEscapeScene rely on this.
        character->CurrentLine(int(listCharacter_.size()));
        listCharacter_.emplace_back(character);
    }
    currentCharacter_ = listCharacter_.empty() ? engine::Ref<Character>() : listCharacter_.front();
    statusNeededLength_ = int(statusNeeded.size());
    totalCharacter_ = int(listCharacter_.size());

    FillBoard();
    GameManager* game = Game();
    if (Board* board = game ? game->board.get() : nullptr) board->ChangingSetList();

    ResourceManager* registry = ResourceManager::Instance();
    // One slot per rule, filled from the front: rules of {A, NONE, B} give the icons {A, B,
    // empty}. A rule whose icon is not found still uses up its slot.
    spriteStatus.assign(statusNeeded.size(), std::nullopt);
    size_t next = 0;
    for (Enums::STATUS rule : statusNeeded)
        if (rule != Enums::STATUS::NONE)
            spriteStatus[next++] = registry ? registry->StatusIcon(rule) : std::nullopt;

    if (game) game->TotalPerson(totalCharacter_);
    StartBeats();
    if (game) game->IsSwipe(true);
}

void LevelController::StartBeats() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // Songs and audio sources are paired by index, and the shorter list sets the limit. Each track
    // is left at volume zero; ChangingCurrentCharacter later calls BeatVolume with the star count.
    for (size_t j = 0; j < song.size() && j < audio->audioSource.size(); ++j) {
        engine::AudioSource* track = audio->audioSource[j].get();
        if (!track) continue;
        track->SetClip(song[j]);
        if (song[j] && track->isActiveAndEnabled()) track->Play();
        track->SetVolume(0);
    }
}

// The queue.

void LevelController::ChangingCurrentCharacter() {
    // Read before the queue moves, so callers must have added the last verdict to CorrectPerson
    // already, as SettleBribe does.
    int stars = TempStar();
    if (stars >= 1)
        if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolume(stars, 1);
    GameManager* game = Game();
    if (game) game->CloseID();

    if (isAfterFight_) {
        isAfterFight_ = false;
        int k = counterCharacter_;
        // A fight uses up two places: a fighter at index 3 and the opponent at 4 take the counter
        // to 5. The opponent must therefore stand directly behind the fighter in the list.
        counterCharacter_ = k + 2;
        // FightingScene unchecked the opponent; without this mark WalkQueue would step them
        // forward and kill their walk to quarantine.
        if (Character* opponent = At(k + 1)) opponent->IsChecked(true);
        if (game) game->IsFighting(false);
    } else {
        counterCharacter_ += 1;
    }
    if (Character* current = currentCharacter_.get()) {
        // Marked before WalkQueue runs, so the patient who is leaving is not moved along with the
        // line.
        current->IsChecked(true);
        currentCharacter_ = At(counterCharacter_);
    }

    if (Character* next = currentCharacter_.get()) {
        if (next->wantFight) {
            FightingScene();
            // The queue stands still during a fight. AfterFight leads back into this method, and
            // that second pass walks the others forward.
            return;
        }
        if (CheckEscapeScene())
            EscapeScene();
        else
            StartRoutine(_FillBoardAfter(kBoardDelay));
    }
    WalkQueue();
}

// Shows whoever is current when the wait ends, not who was current when it began.
engine::Routine LevelController::_FillBoardAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    FillBoard();
}

void LevelController::WalkQueue() {
    for (const auto& ref : listCharacter_) {
        Character* patient = ref.get();
        if (!patient || patient->IsChecked()) continue;
        if (patient->CurrentLine() == counterCharacter_)
            WalkToCenter(*patient);
        else
            StepForward(*patient);
    }
}

void LevelController::WalkToCenter(Character& patient) {
    auto& tweens = Tweens(world());
    // A step forward may still be under way, and two moves on one transform would compete.
    tweens.KillTweens(patient.transform());
    patient.isIdle = false;
    patient.AnimationController(DO_STATUS::WALK);
    GameManager* game = Game();
    // Without a centre object the target is the patient's own position: the patient stays put, but
    // the arrival step still follows.
    glm::vec3 spot =
        game ? PositionOf(game->center, patient.transform().position()) : patient.transform().position();
    Facing::Turn(patient.transform(), spot, kTurn);
    // The callback holds references and tests them on arrival, since the controller or the patient
    // may be gone by then.
    engine::Ref<LevelController> self(this);
    engine::Ref<Character> walker(&patient);
    tweens.Move(patient.transform(), spot, kStep).SetEase(engine::Ease::InOutSine).OnComplete([self, walker] {
        LevelController* level = self.get();
        Character* arrived = walker.get();
        if (level && arrived) level->ArriveAtCenter(*arrived);
    });
}

// Swiping is allowed after StopWalking has settled what happens at the spot; while a bribe is on
// offer it stays off, because the answer comes through SettleBribe.
void LevelController::ArriveAtCenter(Character& patient) {
    StopWalking(patient, true);
    if (GameManager* game = Game()) game->IsSwipe(!BribeOffered(patient));
}

void LevelController::StepForward(Character& patient) {
    auto& tweens = Tweens(world());
    tweens.KillTweens(patient.transform());
    glm::vec3 place = patient.transform().position() + glm::vec3(0.0f, 0.0f, -kPlaceInLine);
    engine::Ref<LevelController> self(this);
    engine::Ref<Character> walker(&patient);
    tweens.Move(patient.transform(), place, kStep)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, walker] {
            LevelController* level = self.get();
            Character* arrived = walker.get();
            if (level && arrived) level->StopWalking(*arrived, false);
        });
    patient.AnimationController(DO_STATUS::WALK);
    patient.isIdle = false;
}

// Wanting to bribe is not enough: the ads manager must also report a rewarded video. Otherwise the
// patient is inspected like the others.
bool LevelController::BribeOffered(const Character& patient) const {
    if (!patient.WantBribe()) return false;
    GameManager* game = Game();
    AdsZABManager* ads = game ? game->adsManager.get() : nullptr;
    return ads && ads->CheckRewardedVideo();
}

// Ends a step. At the centre this leads to a bribe or to the inspection with its ID card; in the
// line it only returns the patient to an idle that suits their health.
void LevelController::StopWalking(Character& a, bool isCenter) {
    GameManager* game = Game();
    if (isCenter) {
        if (engine::Animator* animator = a.Anim()) animator->SetBool("isDone", false);
        if (BribeOffered(a) && !(game && game->IsEscape())) {
            OfferBribe(a);
        } else {
            a.AnimationCenter();
            // During an escape the card stays closed; ReturnCamera opens it once the camera is
            // back.
            if (game && !game->IsEscape()) game->OpenID();
        }
    } else {
        a.isIdle = true;
        if (!a.isEscape) {
            if (a.IsSick())
                a.AnimationIdle();
            else
                a.AnimationController(DO_STATUS::IDLE);
        }
    }
    // Walking off and running away set their own heading, which this turn would spoil.
    if (!a.isDone && !a.isEscape) Tweens(world()).Rotate(a.transform(), kFacingDoctor, kTurn);
}

int LevelController::TempStar() const {
    GameManager* game = Game();
    // Covers an empty stage, where the division below would be by zero.
    if (!game || game->TotalPerson() == 0) return 3;
    // Measured against the whole queue, not just those judged so far: of 8 patients, 2 correct is
    // 25 percent and one star, 5 is 62.5 percent and two, 6 is 75 percent and three.
    double p = double(game->CorrectPerson()) / double(game->TotalPerson()) * 100.0;
    if (p < 25) return 0;
    if (p < 50) return 1;
    if (p < 75) return 2;
    return 3;
}

// Two conditions: the counter has passed the last patient, and nobody is still on a verdict walk.
// Patients that no longer exist do not hold the stage up.
bool LevelController::FinishCheck() const {
    if (counterCharacter_ < totalCharacter_) return false;
    for (const auto& ref : listCharacter_)
        if (Character* patient = ref.get(); patient && patient->IsWalkingOff()) return false;
    return true;
}

void LevelController::SetConfetti(bool isActive) {
    Show(confetti.get(), isActive);
}

// Fight.

void LevelController::FightingScene() {
    GameManager* game = Game();
    // This flag is what FightCue waits for before it plays the brawl.
    if (game) game->IsFighting(true);
    Character* fighter = currentCharacter_.get();
    Character* opponent = fighter ? fighter->charaFight.get() : nullptr;
    if (!fighter) return;
    if (opponent) {
        Facing::Turn(fighter->transform(), opponent->transform().position(), kFightTurn);
        Facing::Turn(opponent->transform(), fighter->transform().position(), kFightTurn);
        opponent->IsChecked(false);
    }
}

void LevelController::AfterFight() {
    // The content may report the end of a fight more than once; only the first report moves the queue.
    GameManager* game = Game();
    if (isAfterFight_ || (game && !game->IsFighting())) return;
    // Together with IsFighting this closes both gaps: the mark blocks repeats until
    // ChangingCurrentCharacter clears it, and by then IsFighting is false.
    isAfterFight_ = true;
    Character* fighter = currentCharacter_.get();
    Character* opponent = fighter ? fighter->charaFight.get() : nullptr;
    glm::vec3 cell = game ? PositionOf(game->quarantine, glm::vec3(0.0f)) : glm::vec3(0.0f);
    // The turn lasts kFightPause, the same time _AfterFight waits before it starts the walk, so
    // the fighters face the cell when they set off.
    if (fighter) Facing::Turn(fighter->transform(), cell, kFightPause);
    if (opponent) Facing::Turn(opponent->transform(), cell, kFightPause);
    if (fighter) StartRoutine(_AfterFight(fighter, opponent));
}

// Takes references instead of pointers, because either fighter may be gone after a wait.
engine::Routine LevelController::_AfterFight(engine::Ref<Character> fighter,
                                             engine::Ref<Character> opponent) {
    co_await engine::WaitForSeconds(kFightPause);
    GameManager* game = Game();
    glm::vec3 cell = game ? PositionOf(game->quarantine, glm::vec3(0.0f)) : glm::vec3(0.0f);
    auto& tweens = Tweens(world());
    engine::Tween opponentWalk, fighterWalk;
    if (Character* o = opponent.get())
        opponentWalk = tweens.Move(o->transform(), cell, kFightToQuarantine).SetEase(engine::Ease::InOutSine);
    if (Character* f = fighter.get())
        fighterWalk = tweens.Move(f->transform(), cell, kFightToQuarantine).SetEase(engine::Ease::InOutSine);
    co_await engine::WaitForSeconds(kFightPause);
    // Advances the queue while the fighters are still walking. Both are marked as checked there,
    // so WalkQueue leaves their tweens alone.
    ChangingCurrentCharacter();
    // Fighters leave without a verdict walk, so no walk-off would end the stage if they were the last
    // two in line: once they are in, the stage gets its chance to finish.
    co_await engine::WaitForTween(opponentWalk);
    co_await engine::WaitForTween(fighterWalk);
    if (GameManager* g = Game()) g->FinishStage();
}

// Escape.

bool LevelController::CheckEscapeScene() {
    Character* current = currentCharacter_.get();
    if (!current) return false;
    int k = current->CurrentLine();
    // The last patient has nobody behind: with 5 in total and k at 4, the test is 5 > 4 and no
    // escape can start.
    if (k + 1 > totalCharacter_ - 1) return false;
    Character* behind = At(k + 1);
    if (!behind || !behind->wantEscape) return false;
    // Kept for the rest of the escape; the catch, the cuffing and the getaway all read the runner
    // from here.
    charaPanic_ = behind;
    return true;
}

void LevelController::EscapeScene() {
    GameManager* game = Game();
    Character* runner = charaPanic_.get();
    if (game) {
        game->IsSwipe(false);
        game->IsEscape(true);
    }
    if (!runner) return;
    runner->isEscape = true;
    runner->IsChecked(true);

    glm::vec3 from = runner->transform().position();
    // The side of the line decides the exit: a negative x runs to homeLeft, zero or more to
    // homeRight.
    engine::Ref<engine::Object> exit = game ? (from.x < 0 ? game->homeLeft : game->homeRight) : nullptr;
    glm::vec3 goal = PositionOf(exit, from);
    auto& tweens = Tweens(world());
    Facing::Turn(runner->transform(), goal, kTurn);
    runner->AnimationController(DO_STATUS::WALK);
    runner->isIdle = false;
    engine::Ref<LevelController> self(this);
    // Reaching the exit means the runner got away. The tween is kept in run_ so that a catch can
    // stop it before then.
    run_ = tweens.Move(runner->transform(), goal, kRun).OnComplete([self] {
        if (LevelController* level = self.get()) level->LetHimEscape();
    });
    StartRoutine(_EscapeCamera(runner));
}

engine::Routine LevelController::_EscapeCamera(engine::Ref<Character> runner) {
    co_await engine::WaitForSeconds(kBeforeChase);
    GameManager* game = Game();
    // Set again because the new current patient may have reached the centre since the run began,
    // and ArriveAtCenter can allow swiping.
    if (game) game->IsSwipe(false);
    engine::Object* camera = game ? game->inGameCamera.get() : nullptr;
    Character* r = runner.get();
    // The run may have ended during the wait, so the flag is tested again. A camera that was found
    // also proves that game is not null.
    if (camera && r && game->IsEscape()) {
        glm::vec3 at = r->transform().position();
        float side = at.x < 0 ? -1.0f : 1.0f;
        // Outward to the runner's side and behind by kChaseBehind: a runner at x -2 and z -5 puts
        // the camera at (-3, 1.71, -8).
        glm::vec3 chase{at.x + side, kChaseHeight, at.z - kChaseBehind};
        engine::Ref<engine::Object> cameraRef(camera);
        engine::Ref<engine::Object> target(&r->object());
        Tweens(world()).Move(camera->transform(), chase, kCameraToRunner).OnComplete([cameraRef, target] {
            engine::Object* cam = cameraRef.get();
            engine::Object* followed = target.get();
            if (!cam || !followed) return;
            cam->world().time().timeScale = 1;
            // An existing follower is reused, so repeated escapes do not pile up components on the
            // camera.
            CameraFollow* follow = cam->GetComponent<CameraFollow>();
            if (!follow) follow = &cam->AddComponent<CameraFollow>();
            follow->Attach(*followed);
        });
    }
    if (game && game->IsEscape())
        if (UIManager* ui = Ui()) ui->CatchingPhase(true);
}

// Ends both ways the camera can be moving: the tween towards the runner and the follow that takes
// over from it.
void LevelController::DetachCamera() {
    GameManager* game = Game();
    engine::Object* camera = game ? game->inGameCamera.get() : nullptr;
    if (!camera) return;
    Tweens(world()).KillTweens(camera->transform());
    if (CameraFollow* follow = camera->GetComponent<CameraFollow>()) follow->Detach();
}

void LevelController::ReturnCamera() {
    GameManager* game = Game();
    engine::Object* camera = game ? game->inGameCamera.get() : nullptr;
    if (!camera) return;
    // The rotation snaps back at once while the position takes kCameraBack seconds; only on
    // arrival does the ID card open.
    camera->transform().SetRotation(GameManager::OriginalRotCamera());
    Tweens(world()).Move(camera->transform(), GameManager::OriginalPosCamera(), kCameraBack).OnComplete([] {
        if (GameManager* g = Game()) g->OpenID();
        if (UIManager* ui = Ui()) ui->RaycastTarget(false);
    });
}

void LevelController::AfterEscapeScene() {
    // Only a run still under way can end in a catch; a second full bar or a late tap changes nothing.
    GameManager* game = Game();
    Character* runner = charaPanic_.get();
    if (!game || !game->IsEscape() || !runner) return;
    KOZ::Log("Cuff");
    world().time().timeScale = 1;
    auto& tweens = Tweens(world());
    // Stopped before anything else is changed, so the run cannot arrive and count as a getaway
    // after the catch.
    run_.Kill();
    tweens.KillTweens(runner->transform());
    DetachCamera();
    game->IsEscape(false);
    // Steps over the runner, who stood right behind the current patient. With that patient at
    // index 2 and the runner at 3, the counter becomes 3 here and 4 at the next verdict.
    counterCharacter_ += 1;
    // ChangingCurrentCharacter skipped its delayed fill when the escape began, so the board gets
    // the current patient now.
    FillBoard();

    glm::vec3 cell = PositionOf(game->quarantine, runner->transform().position());
    Facing::TurnNow(runner->transform(), cell);
    Show(runner->HandCuff(), true);
    runner->AnimationController(DO_STATUS::CUFF_IDLE);
    tweens.KillTweens(runner->transform());
    Facing::Turn(runner->transform(), kCuffLook, kTurn);
    StartRoutine(_Handcuff());

    // A catch counts as a correct verdict; LetHimEscape leaves the count alone. The display is
    // refreshed afterwards to show the new value.
    game->CorrectPerson(game->CorrectPerson() + 1);
    RefreshDisplay();
    runner->SetEmoticon(0);
}

engine::Routine LevelController::_Handcuff() {
    co_await engine::WaitForSeconds(kCuffed);
    AfterHandcuff();
}

// Second half of the catch, once the cuffs have been on for kCuffed seconds: the runner is led to
// quarantine and the camera goes home.
void LevelController::AfterHandcuff() {
    GameManager* game = Game();
    if (game) game->IsSwipe(false);
    if (Character* runner = charaPanic_.get()) {
        glm::vec3 cell = game ? PositionOf(game->quarantine, runner->transform().position())
                              : runner->transform().position();
        Facing::TurnNow(runner->transform(), cell);
        Tweens(world()).Move(runner->transform(), cell, kCuffWalk).SetEase(engine::Ease::InOutSine);
        runner->AnimationController(DO_STATUS::CUFF_WALK);
    }
    // Has to precede ReturnCamera, because it kills the camera's tweens and would stop the move
    // back.
    DetachCamera();
    ReturnCamera();
}

void LevelController::LetHimEscape() {
    GameManager* game = Game();
    // Refuses a run that has already been settled, since AfterEscapeScene clears this flag.
    if (!game || !game->IsEscape()) return;
    KOZ::Log("Let Him");
    world().time().timeScale = 1;
    DetachCamera();
    if (UIManager* ui = Ui()) ui->CatchingPhase(false);
    game->IsEscape(false);
    // The runner's place is skipped here just as after a catch, so the next verdict moves on to
    // the patient behind it.
    counterCharacter_ += 1;
    FillBoard();
    ReturnCamera();
    if (Character* runner = charaPanic_.get()) runner->SetEmoticon(1);
}

// Temperature check.

void LevelController::CheckCelcius() {
    GameManager* game = Game();
    if (!game || game->IsEscape()) return;
    // Stays set through the whole check, about 0.5 + 2 + 0.5 = 3 seconds, until the thermometer is
    // down again.
    game->isThermoUp = true;
    game->IsCheckingCelcius(true);
    Character* patient = currentCharacter_.get();
    Board* board = game->board.get();
    // The reading is put on the thermometer before the scan animation brings it up.
    if (patient && board) board->ChangingThermo(patient->Celcius());
    StartRoutine(_CheckCelcius());
}

engine::Routine LevelController::_CheckCelcius() {
    if (GameManager* game = Game()) game->isDoneAnimate = false;
    // The card that went up comes down for the thermometer and goes up again after it: a fake card
    // stays the fake card.
    Character* patient = currentCharacter_.get();
    PlayBoard(Board::CardDownState(patient && patient->IsFakeID()));
    co_await engine::WaitForSeconds(kCardMove);
    // Read again, because the current patient may have changed during the wait.
    patient = currentCharacter_.get();
    // From here on the flag stays true only for a patient who hides their temperature.
    if (GameManager* game = Game()) game->IsCheckingCelcius(patient ? patient->hideCelcius : false);
    if (UIManager* ui = Ui()) ui->Tutorial(Enums::TUTORIAL::CHECK_TEMP, false);
    PlayBoard("ScanUp");
    co_await engine::WaitForSeconds(kScan);
    AfterCheck();
}

void LevelController::AfterCheck() {
    PlayBoard("ScanDown");
    StartRoutine(_AfterCheck());
}

engine::Routine LevelController::_AfterCheck() {
    co_await engine::WaitForSeconds(kCardMove);
    if (GameManager* game = Game()) {
        // Cleared after the wait that follows "ScanDown" and before the card is opened again.
        game->isThermoUp = false;
        game->OpenID();
    }
}

// Bribe.

void LevelController::OfferBribe(Character& patient) {
    // An offer already open for this patient is not started twice; SettleBribe clears the
    // reference.
    if (briber_.get() == &patient) return;
    briber_ = &patient;
    if (UIManager* ui = Ui()) ui->BribePhase(true);
    Show(patient.Pouch(), true);
    patient.AnimationController(DO_STATUS::BRIBING);
    if (GameManager* game = Game()) game->IsSwipe(false);
}

void LevelController::SettleBribe(bool accepted) {
    GameManager* game = Game();
    if (!game) return;
    briber_ = engine::Ref<Character>();
    if (Character* patient = currentCharacter_.get()) {
        Show(patient->Pouch(), false);
        // Accepting sends the patient home, refusing sends them to quarantine. This must precede
        // ChangingCurrentCharacter, which replaces the current patient.
        patient->WalkAfterTest(!accepted);
    }
    if (accepted) game->Earnings().EarnVerdict(world().Get<engine::Random>());
    // Either answer counts as correct, while only an accepted bribe earns anything. Counted before
    // the queue moves, so the stars worked out there include it.
    game->CorrectPerson(game->CorrectPerson() + 1);
    RefreshDisplay();
    ChangingCurrentCharacter();
}

void LevelController::AfterWatchBribing() {
    SettleBribe(true);
}

void LevelController::CancelWatchBribing() {
    SettleBribe(false);
}

// Leaving the stage while an encounter runs must not leave the next stage with input shut out, the
// clock slowed or the camera chasing a runner who no longer exists.
void LevelController::OnDestroy() {
    GameManager* game = world().FindFirst<GameManager>();
    if (!game) return;
    // If another controller has already been registered, its flags and clock are left alone; with
    // none registered the reset still goes ahead.
    if (game->levelController() && game->levelController() != this) return;
    game->IsFighting(false);
    game->IsEscape(false);
    game->isThermoUp = false;
    world().time().timeScale = 1;
    if (engine::Object* camera = game->inGameCamera.get())
        if (CameraFollow* follow = camera->GetComponent<CameraFollow>()) follow->Detach();
}
