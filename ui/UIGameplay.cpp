/*
 * Keeps the in-stage display in step with the game state held by GameManager and LevelController.
 * EnableUIGameplay puts the display back to its start values for a stage, and UpdateUIGameplay
 * then moves the bar and stars towards the current score with tweens. The clipboard and card
 * buttons open and close the rule board; SetBoardButtons leaves one of them interactable, and both
 * refuse while the board is moving or a runner is escaping. A card press refused while the board
 * rises is kept in cardQueued_ and replayed by Update.
 */
#include "ui/UIGameplay.h"

#include <cmath>
#include <string>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelController.h"
#include "gameplay/SwipeDetect.h"
#include "ui/MissedTag.h"
#include "ui/ShortNote.h"
#include "ui/UIManager.h"
#include "ui/UIPause.h"
#include "ui/UIResult.h"
#include "ui/UiFeedback.h"

using Enums::SFX;

void UIGameplay::Awake() {
    if (home) home->onClick.AddListener([this] { Home(); });
    if (retry) retry->onClick.AddListener([this] { Retry(); });
    if (clipboard) clipboard->onClick.AddListener([this] { Clipboard(); });
    if (card) card->onClick.AddListener([this] { Card(); });
    if (pause)
        pause->onClick.AddListener([this] {
            if (pausePanel) pausePanel->Open();
        });
}

void UIGameplay::Update() {
    if (cardQueued_ && !BoardBusy()) {
        // Cleared before the button is tested, so a kept press is used up even when the card
        // button has been switched off meanwhile.
        cardQueued_ = false;
        // Still the card's turn: nothing else has swapped the buttons since the press was kept.
        if (card && card->interactable()) Card();
    }
}

void UIGameplay::EnableUIGameplay() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // Past the sixth virus there is none left to announce, whatever an older save still says.
    if (game->NewVirus() && game->UnlockableDisease() < UIResult::kVirusCount)
        if (UIManager* ui = UIManager::Instance()) ui->UIState(Enums::UISTATE::VIRUS, 0);
    int level = game->currLevel();
    // Three levels make a day, rounded up: levels 1 to 3 give day 1, and level 4 gives 4 / 3 =
    // 1.33, so day 2.
    if (dayText) dayText->SetText("DAY " + std::to_string(int(std::ceil(float(level) / 3.0f))));
    if (levelText) levelText->SetText("Lvl " + std::to_string(level));
    SetBoardButtons(false);
    cardQueued_ = false;
    if (nudge) nudge->Hide();
    if (missedTag && missedTag->note) missedTag->note->Hide();

    auto& tweens = world().Get<engine::TweenEngine>();
    if (fillStar) {
        // A tween still running from the last stage would write over the reset value on its next
        // step, so it is killed first.
        tweens.KillTweens(*fillStar);
        fillStar->SetFillAmount(0.0f);
    }
    for (const auto& star : stars) {
        if (!star) continue;
        tweens.KillTweens(star->transform());
        star->transform().SetLocalScale(glm::vec3(0.0f));
    }
    Accepted();
    if (vfx) vfx->transform().SetLocalScale(glm::vec3(0.0f));
}

void UIGameplay::Accepted() {
    for (const auto& slot : accepted)
        if (slot) slot->object().SetActive(false);
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->levelController() : nullptr;
    if (!level) return;
    // The icons are packed at the front; a slot past them (a NONE rule) stays hidden rather than
    // showing an empty frame.
    const auto& icons = level->spriteStatus;
    for (size_t i = 0; i < icons.size() && i < accepted.size(); ++i) {
        engine::Image* slot = accepted[i].get();
        if (!slot || !icons[i]) continue;
        slot->object().SetActive(true);
        slot->SetSprite(*icons[i]);
    }
}

void UIGameplay::UpdateUIGameplay() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    auto& tweens = world().Get<engine::TweenEngine>();
    if (engine::Image* bar = fillStar.get()) {
        int total = game->TotalPerson();
        // With 3 of 4 people handled correctly the share is 0.75; a total of zero gives an empty
        // bar instead of a division by zero.
        float share = total > 0 ? float(game->CorrectPerson()) / float(total) : 0.0f;
        tweens.To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, share,
                  kBarTween, *bar);
    }
    LevelController* level = game->levelController();
    int reached = level ? level->TempStar() : 0;
    if (reached <= 0) return;
    // Star 1 lives at index 0. Only the star for the current count grows here, so earlier ones
    // keep the scale they had reached.
    size_t index = size_t(reached - 1);
    if (index < stars.size() && stars[index]) tweens.Scale(stars[index]->transform(), 1.0f, kStarTween);
    static constexpr SFX kStarSounds[] = {SFX::STAR_1, SFX::STAR_2, SFX::STAR_3};
    if (reached <= 3) UiFeedback::Sound(kStarSounds[reached - 1]);
}

void UIGameplay::UpdateVFXCorrect(bool isTrue) {
    if (vfx) vfx->SetSprite(tempVFX[isTrue ? 1 : 0]);
    if (animVignate) animVignate->Play("Vignate", 0);
}

void UIGameplay::BribePhase(bool act) {
    if (buttonBackground) buttonBackground->SetActive(!act);
    if (clipboard) clipboard->object().SetActive(!act);
    if (card) card->object().SetActive(!act);
}

bool UIGameplay::BoardBusy() const {
    GameManager* game = GameManager::Instance();
    // A missing GameManager counts as busy, which is why Clipboard and Card can use Instance()
    // unchecked once this has returned false.
    return !game || game->IsEscape() || !game->isDoneAnimate;
}

void UIGameplay::SetBoardButtons(bool clipboardOn) const {
    if (clipboard) clipboard->SetInteractable(clipboardOn);
    if (card) card->SetInteractable(!clipboardOn);
}

void UIGameplay::Clipboard() {
    if (BoardBusy()) {
        GameManager* game = GameManager::Instance();
        // The nudge is for a board still moving; during an escape the press is ignored silently.
        if (game && !game->IsEscape()) SwipeDetect::Nudge(SwipeDetect::kWaitCard);
        return;
    }
    UiFeedback::Accept();
    GameManager::Instance()->OpenBoard();
    SetBoardButtons(false);
}

void UIGameplay::Card() {
    if (BoardBusy()) {
        // The list on its way up can only be followed by the card: keep the press for then.
        GameManager* game = GameManager::Instance();
        // Assigned rather than only set to true, so a press refused for another reason also drops
        // one kept earlier.
        cardQueued_ = game && game->IsBoard() && !game->IsEscape();
        return;
    }
    cardQueued_ = false;
    UiFeedback::Accept();
    GameManager::Instance()->CloseBoard();
    SetBoardButtons(true);
}

void UIGameplay::Retry() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(false, true, 0);
}

void UIGameplay::Home() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(false, false, 0);
    if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolumeSilence();
}
