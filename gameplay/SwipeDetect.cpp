#include "gameplay/SwipeDetect.h"

#include <cmath>
#include <string>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "gameplay/StageMistakes.h"
#include "ui/MissedTag.h"
#include "ui/ShortNote.h"
#include "ui/UIGameplay.h"
#include "ui/UIManager.h"

namespace {

constexpr int kHome = 1;
constexpr int kQuarantine = 0;
constexpr std::string_view kListUp = "HandUpList";

}  // namespace

bool SwipeDetect::InputAllowed() {
    GameManager* game = GameManager::Instance();
    return game && game->IsSwipe() && !game->IsEscape() && !game->IsBoard() && !game->IsFighting();
}

bool SwipeDetect::PuttingRulesAway(const GameManager& game) {
    // The board counts as up until the card has risen after the list went down; by then the player
    // has put the rules away and is waiting for the card.
    const Board* board = game.board.get();
    const engine::Animator* anim = board ? board->anim.get() : nullptr;
    return !game.isDoneAnimate && anim && anim->currentState() != kListUp;
}

std::string_view SwipeDetect::Refusal() {
    GameManager* game = GameManager::Instance();
    if (!game || InputAllowed()) return {};
    LevelController* level = game->levelController();
    // Between the last verdict and the result nobody is waiting to be judged, so nothing was lost.
    if (!level || !level->CurrentCharacter()) return {};
    if (game->IsFighting()) return kWaitFight;
    if (game->IsEscape()) return kCatchRunner;
    if (game->IsBoard() && !PuttingRulesAway(*game)) return kPutRulesAway;
    return kWaitCard;
}

int SwipeDetect::Threshold(int screenWidth) {
    return screenWidth / 10;
}

bool SwipeDetect::NudgeRefused() {
    return Nudge(Refusal());
}

bool SwipeDetect::Nudge(std::string_view words) {
    UIManager* ui = UIManager::Instance();
    UIGameplay* hud = ui ? ui->uiGameplay.get() : nullptr;
    ShortNote* nudge = hud ? hud->nudge.get() : nullptr;
    if (words.empty() || !nudge) return false;
    nudge->Show(std::string(words));
    return true;
}

void SwipeDetect::OnPointerDown(const engine::PointerEvent& event) {
    startSwipe = event.position;
    swipeLeft_ = false;
    swipeRight_ = false;
    refusal_ = Refusal();
    if (InputAllowed()) isDown = true;
}

void SwipeDetect::OnPointerUp(const engine::PointerEvent& event) {
    if (!InputAllowed() || !isDown) {
        // A press shut out stays shut out even if input opened before its release; its swipe is
        // answered with what kept it out then. A refused tap asked for nothing that was lost.
        std::string_view words = isDown ? Refusal() : refusal_;
        refusal_ = {};
        if (Swiped(event.position - startSwipe)) Nudge(words);
        return;
    }
    isDown = false;
    swipeDelta = event.position - startSwipe;
    int w = Threshold(world().Get<engine::Input>().screen().width);
    swipeRight_ = swipeDelta.x > float(w);
    swipeLeft_ = swipeDelta.x < -float(w);
    if (swipeRight_ || swipeLeft_)
        Verdict(swipeRight_);
    else
        Tap();
}

bool SwipeDetect::Swiped(glm::vec2 delta) const {
    return std::abs(delta.x) > float(Threshold(world().Get<engine::Input>().screen().width));
}

void SwipeDetect::Update() {
    const engine::Input& input = world().Get<engine::Input>();
    const bool right = input.GetKeyDown(engine::Key::Right);
    const bool left = input.GetKeyDown(engine::Key::Left);
    const bool tap = input.GetKeyDown(engine::Key::Space);
    if (!right && !left && !tap) return;
    if (!world().Get<engine::EventSystem>().Reaches(object())) return;
    if (!InputAllowed()) {
        // A verdict key kept out is answered as a swipe kept out is; a refused tap lost nothing.
        if (right != left) NudgeRefused();
        return;
    }
    // Both arrows at once give no verdict.
    swipeRight_ = right && !left;
    swipeLeft_ = left && !right;
    if (swipeRight_ || swipeLeft_)
        Verdict(swipeRight_);
    else if (tap)
        Tap();
}

void SwipeDetect::Tap() {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->levelController() : nullptr;
    if (level && game->IsCheckingCelcius() && game->isDoneAnimate && !game->IsEscape()) level->CheckCelcius();
}

void SwipeDetect::Verdict(bool right) {
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (ui) ui->Tutorial(Enums::TUTORIAL::VIEW_CARD, false);
    game->IsSwipe(false);
    LevelController* level = game->levelController();
    Character* patient = level ? level->CurrentCharacter() : nullptr;
    bool mustQuarantine = patient && patient->CheckStatus();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(Enums::SFX::SWIPE);

    if (patient) patient->WalkAfterTest(!right);
    if (ui) (right ? ui->cleared : ui->quarantined) += 1;
    // The bubble and the flash follow the direction of the swipe, not whether it was right.
    int icon = right ? kHome : kQuarantine;
    bool correct = right ? !mustQuarantine : mustQuarantine;
    if (patient) patient->SetEmoticon(icon);
    // With the queue done there is nobody to be right about: the count moves, the money does not.
    if (correct && patient) {
        game->Earnings().EarnVerdict(world().Get<engine::Random>());
        game->CorrectPerson(game->CorrectPerson() + 1);
        patient->SetParticleEmoticon();
    }

    UIGameplay* hud = ui ? ui->uiGameplay.get() : nullptr;
    if (!correct && patient && level) {
        Mistake mistake = Mistake::Of(*patient, level->statusNeeded, right);
        if (MissedTag* tag = hud ? hud->missedTag.get() : nullptr) tag->Show(mistake);
        StageMistakes::Of(*level).Add(std::move(mistake));
    }
    if (hud) {
        hud->UpdateVFXCorrect(right);
        hud->UpdateUIGameplay();
    }
    if (game->IsSwipeTutorial()) game->TutorialCounter(game->TutorialCounter() + 1);
    if (level) level->ChangingCurrentCharacter();
}
