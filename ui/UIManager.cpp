#include "ui/UIManager.h"

void UIManager::UIState(Enums::UISTATE state, float /*duration*/) {
    state_ = state;
}

void UIManager::Tutorial(Enums::TUTORIAL tutorial, bool isActive) {
    shownTutorial_.reset();
    if (isActive) shownTutorial_ = tutorial;
}

void UIManager::BribePhase(bool /*isActive*/) {}
