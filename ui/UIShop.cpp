/*
 * Shows the player's money on each entry to the shop and sends Play and Home to the screen manager
 * as transitions, both with no delay.
 */
#include "ui/UIShop.h"

#include <string>

#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

void UIShop::Init() {
    if (backHome) backHome->onClick.AddListener([this] { Home(); });
    if (play) play->onClick.AddListener([this] { Play(); });
}

void UIShop::EnableUIShop() {
    CheckSkin();
}

void UIShop::CheckSkin() {
    GameManager* game = GameManager::Instance();
    // Without a game manager the text keeps the amount it had.
    if (money && game) money->SetText(std::to_string(game->Money()));
}

void UIShop::Play() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0.0f, true, false);
}

void UIShop::Home() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(Enums::UISTATE::MENU, 0);
}
