/*
 * Pages through three job panels in a ring, with ShowPage swapping the visible panel and Home
 * leading back to the main menu.
 */
#include "ui/UIJobSelect.h"

#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

void UIJobSelect::Awake() {
    // The page buttons are left to the template; only Home and Play are bound here.
    if (home) home->onClick.AddListener([this] { Home(); });
    if (play) play->onClick.AddListener([this] { Play(); });
}

void UIJobSelect::Play() {
    UiFeedback::Accept();
}

void UIJobSelect::NextPage() {
    UiFeedback::Accept();
    ShowPage(jobID >= 2 ? 0 : jobID + 1);
}

void UIJobSelect::PrevPage() {
    UiFeedback::Accept();
    ShowPage(jobID <= 0 ? 2 : jobID - 1);
}

void UIJobSelect::Home() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->UIState(Enums::UISTATE::MENU, 0);
}

void UIJobSelect::ShowPage(int32_t next) {
    // The old page is hidden before jobID changes; both values must be 0 to 2, as page is indexed
    // unchecked.
    if (page[size_t(jobID)]) page[size_t(jobID)]->SetActive(false);
    jobID = next;
    if (page[size_t(jobID)]) page[size_t(jobID)]->SetActive(true);
}
