/*
 * Copies the saved best stars onto the stage buttons, and goes back to the main menu with a 0.34
 * second delay for the closing animation.
 */
#include "ui/UIStageSelect.h"

#include "core/Const.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "ui/StageButton.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

void UIStageSelect::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (mainMenu) mainMenu->onClick.AddListener([this] { MainMenu(); });
}

void UIStageSelect::MainMenu() {
    UiFeedback::Accept();
    if (anim) anim->Play("Close");
    if (UIManager* ui = UIManager::Instance()) ui->UIState(Enums::UISTATE::MENU, kCloseDelay);
}

void UIStageSelect::SetStar() {
    UIManager* ui = UIManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!ui || !game) return;
    const auto& saved = game->SaveStarTable();
    // Stops at the shortest of the stage total, the button list and the saved table, so none is
    // read past its end.
    for (size_t i = 0; i < size_t(Const::TOTAL_STAGE) && i < ui->stageBtn.size() && i < saved.size(); ++i)
        if (StageButton* button = ui->stageBtn[i].get()) button->SetStar(saved[i]);
}
