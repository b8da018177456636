/*
 * Settles one rewarded-video offer by either of two endings, taking the reward or refusing it, and
 * answered_ makes whichever comes first the only one. Taking the reward hides the popup at once,
 * while refusing plays the "Close" animation, whose event hides it later. Both then tell the level
 * controller how to go on.
 */
#include "ui/UIBribe.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "gameplay/LevelController.h"
#include "services/AdsZABManager.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

namespace {

LevelController* Level() {
    GameManager* game = GameManager::Instance();
    return game ? game->levelController() : nullptr;
}

}  // namespace

void UIBribe::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (watchAds) watchAds->onClick.AddListener([this] { WatchAds(); });
    if (decline) decline->onClick.AddListener([this] { Decline(); });
}

void UIBribe::OnEnable() {
    answered_ = false;
}

void UIBribe::WatchAds() {
    if (answered_) return;
    UiFeedback::Accept();
    GameManager* game = GameManager::Instance();
    AdsZABManager* ads = game ? game->adsManager.get() : nullptr;
    // Without an ads manager the press has no further effect and the offer stays open, so it can
    // still be declined.
    if (!ads) return;
    // The video can outlast this popup, so both callbacks hold a Ref and test it before use.
    engine::Ref<UIBribe> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (self) self->AdsDone();
        },
        [self] {
            if (self) self->Decline();
        });
}

void UIBribe::AdsDone() {
    if (answered_) return;
    answered_ = true;
    if (GameManager* game = GameManager::Instance()) game->Earnings().EarnBribe();
    if (UIManager* ui = UIManager::Instance()) ui->BribePhase(false);
    if (LevelController* level = Level()) level->AfterWatchBribing();
}

void UIBribe::Decline() {
    if (answered_) return;
    answered_ = true;
    UiFeedback::Accept();
    if (anim) anim->Play("Close");
    if (LevelController* level = Level()) level->CancelWatchBribing();
}

void UIBribe::SetFalseObject() {
    if (UIManager* ui = UIManager::Instance()) ui->BribePhase(false);
}

bool UIBribe::OnAnimationEvent(std::string_view name) {
    if (name != "SetFalseObject") return false;
    SetFalseObject();
    return true;
}
