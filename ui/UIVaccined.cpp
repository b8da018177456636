/*
 * Congratulates the player on a cured virus and asks for the next stage on Confirm. The text is
 * chosen from the game manager's virus index, which is taken to be one past the cured virus
 * already; Confirm requests the transition with a change of environment and then passes false to
 * NewVaccine.
 */
#include "ui/UIVaccined.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

const std::vector<std::string>& UIVaccined::Details() {
    static const std::vector<std::string> details = {
        "Congratulations!!\n You cured all patients & In-Vasion virus has been exterminated",
        "Congratulations!!\n You cured all patients & In-Sanity virus has been exterminated",
        "Congratulations!!\n You cured all patients & LoveSick virus has been exterminated",
        "Congratulations!!\n You cured all patients & Polka virus has been exterminated",
        "Congratulations!!\n You cured all patients & Sea-Sick virus has been exterminated",
        "Congratulations!!\n You cured all patients & Krezi-Snel virus has been exterminated",
    };
    return details;
}

void UIVaccined::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (confirm) confirm->onClick.AddListener([this] { Confirm(); });
}

void UIVaccined::EnableUIVaccine() {
    // Comes before the checks, so the sound is asked for even when no text can be set.
    UiFeedback::Sound(Enums::SFX::UNLOCK_VIRUS);
    GameManager* game = GameManager::Instance();
    if (!game || !detail) return;
    int cured = game->UnlockableDisease();
    // The virus just cured is at the index minus 1: 1 gives In-Vasion, 6 gives Krezi-Snel. At 0 or
    // above 6 the text stays as it was.
    if (cured >= 1 && size_t(cured) <= Details().size()) detail->SetText(Details()[size_t(cured - 1)]);
}

void UIVaccined::Confirm() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0.0f, true, true);
    if (GameManager* game = GameManager::Instance()) game->NewVaccine(false);
}

void UIVaccined::SetActive() {
    if (UIManager* ui = UIManager::Instance()) ui->currState = Enums::UISTATE::MENU;
    object().SetActive(false);
}
