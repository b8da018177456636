#include "ui/HeldTouch.h"

#include "ui/ShortNote.h"
#include "ui/UIManager.h"
#include "ui/UIResult.h"

void HeldTouch::OnPointerClick(const engine::PointerEvent& /*event*/) {
    UIManager* ui = UIManager::Instance();
    UIResult* result = ui ? ui->uiResult.get() : nullptr;
    // Other waits behind the blocker are a screen changing, over in a moment and with nothing to
    // say about it.
    if (!result || ui->currState != Enums::UISTATE::RESULT || !result->Filling()) return;
    if (ShortNote* nudge = result->nudge.get()) nudge->Show(kWaitForFill);
}
