/*
 * Turns presses on the main menu's buttons into screen changes. Awake ties each button to its
 * handler, which gives the press its feedback and asks UIManager either for a plain state change
 * or for a transition behind the curtain. Handlers that leave the menu also play its closing
 * animation; without a UIManager the request is skipped.
 */
#include "ui/UIMenu.h"

#include <string>

#include "core/Const.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

using Enums::UISTATE;

void UIMenu::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (setting) setting->onClick.AddListener([this] { Setting(); });
    if (play) play->onClick.AddListener([this] { Play(); });
    if (stageSelect) stageSelect->onClick.AddListener([this] { StageSelect(); });
    if (shop) shop->onClick.AddListener([this] { Shop(); });
}

void UIMenu::EnableUIMenu() {
    GameManager* game = GameManager::Instance();
    if (coin && game) coin->SetText(std::to_string(game->Money()));
}

// The stage check comes before PlayClose: when the notice goes up, the method returns with the
// menu still open, not closed with nothing to follow.
void UIMenu::Play() {
    UiFeedback::Accept();
    UIManager* ui = UIManager::Instance();
    GameManager* game = GameManager::Instance();
    // Past the last stage a replay is drawn at random; the curtain sends a broken draw back here.
    if (ui && game && game->LatestLevel() <= Const::TOTAL_STAGE &&
        ui->NoticeIfUnavailable(game->LatestLevel()))
        return;
    if (ui) ui->StartTransition(true, false, kPlayDelay);
    PlayClose();
}

void UIMenu::StageSelect() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::STAGESELECT, 0);
}

void UIMenu::Setting() {
    UiFeedback::Accept();
    PlayClose();
    if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::SETTINGS, kSettingsDelay);
}

void UIMenu::Shop() {
    PlayClose();
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(UISTATE::SHOP, kShopDelay);
}

void UIMenu::VaccineDone() {
    if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::VACCINE, 0);
}

void UIMenu::PlayClose() const {
    if (anim) anim->Play("Close");
}
