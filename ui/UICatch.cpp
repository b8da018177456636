/*
 * Turns taps into steps on a bar that EnableUICatch empties, and on the tap after it fills reports
 * the catch to the level controller before bringing the gameplay screen back.
 */
#include "ui/UICatch.h"

#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gameplay/LevelController.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

void UICatch::Awake() {
    if (tap) tap->onClick.AddListener([this] { Tap(); });
}

void UICatch::EnableUICatch() {
    if (catchSlider) catchSlider->SetValue(0.0f);
    GameManager* game = GameManager::Instance();
    if (tutorial && game) tutorial->SetActive(game->IsTapTutorial());
}

void UICatch::Tap() {
    UiFeedback::Accept();
    // Ten steps of 0.1 in single precision overshoot 1 and are clamped, so the eleventh tap catches.
    if (catchSlider && catchSlider->value() < 1.0f) {
        catchSlider->SetValue(catchSlider->value() + kStep);
        return;
    }
    GameManager* game = GameManager::Instance();
    if (LevelController* level = game ? game->levelController() : nullptr) level->AfterEscapeScene();
    if (UIManager* ui = UIManager::Instance()) {
        ui->CatchingPhase(false);
        // Raises the touch blocker over the returning gameplay screen; it stays up until something
        // lowers it again.
        ui->RaycastTarget(true);
    }
}
