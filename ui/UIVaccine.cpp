/*
 * Announces the virus the game manager gives as current and returns to play on Confirm.
 * EnableUIVaccine fills in the text and picture by the virus's index; Confirm hides the notice
 * through SetActive, then passes false to the game manager's NewVirus.
 */
#include "ui/UIVaccine.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

const std::vector<std::string>& UIVaccine::Details() {
    // Built once, on the first call. The order is the virus index: entry 0 is In-Vasion, entry 5
    // Krezi-Snel.
    static const std::vector<std::string> details = {
        "In-Vasion Virus Appeared\nPeople will get fever, and green skin",
        "In-Sanity Virus Appeared\nPeople will get fever, heartache, and blue skin",
        "LoveSick Virus Appeared\nPeople will get fever, and cough",
        "Polka Virus Appeared\nPeople will get fever, pox, and cough",
        "Sea-Sick Virus Appeared\nPeople will get fever, blue skin, and headache",
        "Krezi-Snel Virus Appeared\nPeople will get fever, yellow skin, and headache",
    };
    return details;
}

void UIVaccine::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (confirm) confirm->onClick.AddListener([this] { Confirm(); });
}

void UIVaccine::EnableUIVaccine() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    int current = game->UnlockableDisease();
    if (current < 0) return;
    size_t index = size_t(current);
    // Text and picture are bounded separately, since virusSpr is a list of its own and may differ
    // in length from the six texts.
    if (detail && index < Details().size()) detail->SetText(Details()[index]);
    if (virus && index < virusSpr.size()) virus->SetSprite(virusSpr[index]);
}

void UIVaccine::Confirm() {
    UiFeedback::Accept();
    SetActive();
    if (GameManager* game = GameManager::Instance()) game->NewVirus(false);
}

void UIVaccine::SetActive() {
    if (UIManager* ui = UIManager::Instance()) ui->currState = Enums::UISTATE::INGAME;
    object().SetActive(false);
}
