/*
 * Drives whole runs of the stages through the UI's singletons and an AutoPlayer. PlayAgain needs
 * the result screen that a finished run leaves behind; it walks from there through the shop to the
 * menu, then joins PlayFromMenu. Each screen change goes through Await, because the next call is
 * only valid once the previous screen has settled.
 */
#include "bench/support/StagePlayer.h"

#include "bench/support/BenchGame.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/World.h"
#include "room/UIShop.h"
#include "scene/stages/StageLibrary.h"
#include "ui/UIManager.h"
#include "ui/UIResult.h"

namespace {

constexpr double kScreenSeconds = 30;

}  // namespace

int StagePlayer::StageCount() const {
    auto& resources = game_.world().Get<engine::Resources>();
    int count = 0;
    // With templates for stages 1 to 3, the fourth load fails and the count stays 3.
    while (resources.LoadTemplate(StageLibrary::TemplatePath(1, count + 1)))
        ++count;
    return count;
}

bool StagePlayer::Await(const char* state) {
    auto reached = [this, state] {
        const UIManager* ui = UIManager::Instance();
        return ui && Enums::Name(ui->currState) == std::string_view(state) && game_.Settled();
    };
    // The limit is game time turned into frames: at 1/60 s a frame, 30 s is about 1800 frames.
    game_.clock().RunUntil(reached, long(kScreenSeconds / game_.clock().frameDelta()));
    // Asked again because RunUntil may also have stopped at the limit.
    return reached();
}

bool StagePlayer::PlayFromMenu(int stages, std::vector<StageRun>& runs, std::string& error) {
    AutoplayOptions options;
    options.last = stages;
    AutoPlayer player(game_.world(), game_.driver(), options);
    return player.Play(runs, error);
}

bool StagePlayer::PlayAgain(int stages, std::vector<StageRun>& runs, std::string& error) {
    UIManager* ui = UIManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!ui || !game || !ui->uiResult || !ui->uiShop || ui->currState != Enums::UISTATE::RESULT) {
        error = "not on a result screen";
        return false;
    }
    ui->uiResult->Shop();
    if (!Await("SHOP")) {
        error = "the shop did not open from the result";
        return false;
    }
    ui->uiShop->Home();
    if (!Await("MENU")) {
        error = "the menu did not open from the shop";
        return false;
    }
    // Past the last stage, Play and the next-stage button draw stages at random; back at the first,
    // they go through them in order once more.
    game->LatestLevel(1);
    return PlayFromMenu(stages, runs, error);
}
