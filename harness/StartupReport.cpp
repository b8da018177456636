/*
 * Prints each start-up milestone once, guarded by its own flag, and quits after the second.
 */
#include "harness/StartupReport.h"

#include "engine/platform/Application.h"
#include "engine/runtime/World.h"
#include "ui/UIManager.h"

StartupReport::StartupReport(engine::World& world, std::ostream& out) : world_(world), out_(out) {}

bool StartupReport::MenuOpen() {
    const UIManager* ui = UIManager::Instance();
    // The menu is hidden until MENU applies; the state alone reads MENU from the very start.
    return ui && ui->raycast && !ui->raycastActive() && ui->mainMenu && ui->mainMenu->activeInHierarchy() &&
           ui->currState == Enums::UISTATE::MENU;
}

void StartupReport::FramePresented() {
    if (framePresented_) return;
    framePresented_ = true;
    // std::endl flushes, so a reader on the pipe gets the line at once and not when the buffer
    // fills.
    out_ << "first-frame" << std::endl;
}

void StartupReport::OnPhase(engine::FramePhase phase) {
    // Checked at the end of the frame, after its other phases.
    if (phase != engine::FramePhase::EndOfFrame || menuReported_ || !MenuOpen()) return;
    menuReported_ = true;
    out_ << "menu " << world_.time().frameCount << std::endl;
    world_.Get<engine::Application>().Quit();
}
