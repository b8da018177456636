#include "bench/support/StagePlayer.h"

#include "bench/support/BenchGame.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/World.h"
#include "gameplay/StageLibrary.h"
#include "platform/headless/ScriptDriver.h"
#include "room/UIShop.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"
#include "ui/UIResult.h"

namespace {

using Json = nlohmann::ordered_json;

// Longer than any stage takes, with every encounter played out.
constexpr double kStageSeconds = 600;
constexpr double kScreenSeconds = 30;

const Json& At(const Json& state, const char* pointer) {
    static const Json none;
    Json::json_pointer path(pointer);
    return state.contains(path) ? state.at(path) : none;
}

}  // namespace

StagePlayer::StagePlayer(BenchGame& game) : game_(game), bot_(game.world(), game.driver()) {}

int StagePlayer::StageCount() const {
    auto& resources = game_.world().Get<engine::Resources>();
    int count = 0;
    while (resources.LoadTemplate(StageLibrary::TemplatePath(1, count + 1)))
        ++count;
    return count;
}

bool StagePlayer::RunUntil(const char* state, double seconds) {
    return bot_.PlayUntil(state, seconds);
}

bool StagePlayer::FinishStage() {
    return RunUntil("RESULT", kStageSeconds);
}

bool StagePlayer::StartNext() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    if (ui->currState != Enums::UISTATE::RESULT) return true;
    if (ui->uiResult) ui->uiResult->NextStage();
    // Hands off while the curtain is up: one press of the next-stage button is all it takes.
    auto left = [this] { return At(game_.driver().State(), "/screens/state") != "RESULT"; };
    game_.clock().RunUntil(left, long(kScreenSeconds / game_.clock().frameDelta()));
    return left();
}

int StagePlayer::PlayOn(int stages) {
    int finished = 0;
    while (finished < stages) {
        if (!StartNext() || !FinishStage()) break;
        ++finished;
    }
    return finished;
}

bool StagePlayer::Await(const char* state) {
    auto reached = [this, state] {
        return At(game_.driver().State(), "/screens/state") == state && game_.Settled();
    };
    game_.clock().RunUntil(reached, long(kScreenSeconds / game_.clock().frameDelta()));
    return reached();
}

int StagePlayer::PlayRound(int stages) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->uiMenu || stages <= 0) return 0;
    // The way home from a result: through the shop, whose home button leaves it for the menu.
    if (ui->currState == Enums::UISTATE::RESULT) {
        if (!ui->uiResult || !ui->uiShop) return 0;
        ui->uiResult->Shop();
        if (!Await("SHOP")) return 0;
        ui->uiShop->Home();
    }
    if (!Await("MENU")) return 0;
    ui->uiMenu->StageSelect();
    if (!Await("STAGESELECT")) return 0;
    ui->LoadStages(1);
    if (!Await("INGAME") || !FinishStage()) return 0;
    return 1 + PlayOn(stages - 1);
}
