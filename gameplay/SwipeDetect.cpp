#include "gameplay/SwipeDetect.h"

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "ui/UIGameplay.h"
#include "ui/UIManager.h"

namespace {

constexpr int kHome = 1;
constexpr int kQuarantine = 0;

}  // namespace

bool SwipeDetect::InputAllowed() {
    GameManager* game = GameManager::Instance();
    return game && game->IsSwipe() && !game->IsEscape() && !game->IsBoard() && !game->IsFighting();
}

int SwipeDetect::Threshold(int screenWidth) {
    return screenWidth / 10;
}

void SwipeDetect::OnPointerDown(const engine::PointerEvent& event) {
    startSwipe = event.position;
    swipeLeft_ = false;
    swipeRight_ = false;
    if (InputAllowed()) isDown = true;
}

void SwipeDetect::OnPointerUp(const engine::PointerEvent& event) {
    if (!InputAllowed() || !isDown) return;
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

void SwipeDetect::Update() {
    const engine::Input& input = world().Get<engine::Input>();
    const bool right = input.GetKeyDown(engine::Key::Right);
    const bool left = input.GetKeyDown(engine::Key::Left);
    const bool tap = input.GetKeyDown(engine::Key::Space);
    if (!right && !left && !tap) return;
    if (!InputAllowed() || !world().Get<engine::EventSystem>().Reaches(object())) return;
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
    if (hud) {
        hud->UpdateVFXCorrect(right);
        hud->UpdateUIGameplay();
    }
    if (game->IsSwipeTutorial()) game->TutorialCounter(game->TutorialCounter() + 1);
    if (level) level->ChangingCurrentCharacter();
}
