/*
 * Answers the quit question: confirming ends the application, while cancelling plays the closing
 * animation and asks UIManager for the menu.
 */
#include "ui/UILeave.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Application.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

void UILeave::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (cancel) cancel->onClick.AddListener([this] { Cancel(); });
    if (confirm) confirm->onClick.AddListener([this] { Confirm(); });
}

void UILeave::Cancel() {
    UiFeedback::Sound(Enums::SFX::DECLINE);
    UiFeedback::LightHaptic();
    if (anim) anim->Play("Close");
    // The change waits 0.33 seconds so the closing animation can be seen before the menu state
    // hides this panel.
    if (UIManager* ui = UIManager::Instance()) ui->UIState(Enums::UISTATE::MENU, kCloseDelay);
}

void UILeave::Confirm() {
    world().Get<engine::Application>().Quit();
}
