/*
 * Describes the running game as JSON for the engine's state report, in a "screens" section read
 * from the UIManager and a "game" section read from the GameManager. Install registers one
 * function for each, and these look up their manager whenever they run, so they reflect the state
 * at that moment. They only read, and a section whose manager does not exist is left as it was
 * passed in. Inside a section, something absent is mostly written as null so that its key is still
 * there.
 */
#include "core/GameReport.h"

#include <string>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/platform/StateReport.h"
#include "engine/runtime/World.h"
#include "engine/ui/Slider.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "ui/UILoading.h"
#include "ui/UIManager.h"

namespace {

using Json = nlohmann::ordered_json;

// The value indexes the table directly and unchecked, so the names must follow the order of
// Enums::TUTORIAL, and a new hint there needs a name here.
const char* TutorialName(Enums::TUTORIAL hint) {
    static constexpr const char* kNames[] = {"SWIPE_LEFT", "SWIPE_RIGHT", "CHECK_TEMP", "VIEW_RULE",
                                             "VIEW_CARD"};
    return kNames[int(hint)];
}

void ReportScreens(Json& out) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    out["state"] = std::string(Enums::Name(ui->currState));
    out["active"] = ui->ActiveScreens();
    out["blocker"] = ui->raycastActive();
    auto hint = ui->shownTutorial();
    // Null when no hint is shown, which keeps the key in the output.
    out["tutorial"] = hint ? Json(TutorialName(*hint)) : Json(nullptr);
    UILoading* loading = ui->uiLoading.get();
    // The bar may be missing even when the loading screen exists, so both are checked; the step
    // count below needs only the screen.
    out["loadingBar"] = loading && loading->loadingBar ? Json(loading->loadingBar->value()) : Json(nullptr);
    out["loadingSteps"] = loading ? Json(loading->currValue) : Json(nullptr);
    out["cleared"] = ui->cleared;
    out["quarantined"] = ui->quarantined;
}

// Built from key and value pairs, which the JSON library turns into an object; the ordered type
// keeps them in this order. In SaveStar the entry at index 0 belongs to level 1.
Json SavedProperties(const GameManager& game) {
    return Json{{"Money", game.Money()},
                {"Stage", game.Stage()},
                {"Level", game.Level()},
                {"LatestLevel", game.LatestLevel()},
                {"Sound", game.Sound()},
                {"BGM", game.BGM()},
                {"Vibrate", game.Vibrate()},
                {"UnlockableDisease", game.UnlockableDisease()},
                {"VaccinePercentage", game.VaccinePercentage()},
                {"IsSwipeTutorial", game.IsSwipeTutorial()},
                {"IsTapTutorial", game.IsTapTutorial()},
                {"IsCelciusTutorial", game.IsCelciusTutorial()},
                {"IsFirst", game.IsFirst()},
                {"NewVirus", game.NewVirus()},
                {"NewVaccine", game.NewVaccine()},
                {"SaveStar", game.SaveStarTable()}};
}

Json Patient(const Character& patient) {
    // Begun as an explicit array so that a patient without a status gives [] rather than null.
    Json statuses = Json::array();
    for (Enums::STATUS status : patient.Status())
        statuses.push_back(std::string(Enums::Name(status)));
    return Json{{"name", patient.CharaName()},
                {"status", statuses},
                {"celcius", patient.Celcius()},
                {"fakeId", patient.IsFakeID()}};
}

void ReportGame(Json& out) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    out["saved"] = SavedProperties(*game);
    out["stage"] = Json{{"currLevel", game->currLevel()},
                        {"TotalPerson", game->TotalPerson()},
                        {"CorrectPerson", game->CorrectPerson()},
                        {"patientsMoney", game->patientsMoney},
                        {"jobMoney", game->jobMoney},
                        {"bribeMoney", game->bribeMoney},
                        {"isWin", game->isWin()},
                        {"TutorialCounter", game->TutorialCounter()}};
    out["flags"] = Json{{"IsSwipe", game->IsSwipe()},
                        {"IsFighting", game->IsFighting()},
                        {"IsCheckingCelcius", game->IsCheckingCelcius()},
                        {"IsEscape", game->IsEscape()},
                        {"IsBoard", game->IsBoard()},
                        {"isThermoUp", game->isThermoUp},
                        {"isDoneAnimate", game->isDoneAnimate}};
    // Null between stages and when the stage content had no controller; the whole queue is then
    // null.
    LevelController* level = game->levelController();
    if (!level) {
        out["queue"] = nullptr;
        return;
    }
    Character* current = level->CurrentCharacter();
    out["queue"] = Json{{"position", level->counterCharacter()},
                        {"length", level->totalCharacter()},
                        {"current", current ? Patient(*current) : Json(nullptr)}};
}

}  // namespace

// Hands over the functions themselves, so neither manager has to exist yet when this is called.
void GameReport::Install(engine::World& world) {
    auto& report = world.Get<engine::StateReport>();
    report.Add("screens", ReportScreens);
    report.Add("game", ReportGame);
}
