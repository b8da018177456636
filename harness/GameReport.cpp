/*
 * Turns the running game into two sections of the state dump, "screens" and "game". Each is filled
 * by one function that looks up its manager anew on every call: ReportScreens reads the UI manager
 * and its panels, ReportGame the game manager and from there the board, the stage and its
 * patients. The helpers each build one JSON value and hand it back to these two. Keys keep the
 * order in which they are written, because Json is the ordered variant.
 */
#include "harness/GameReport.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "content/AudioManager.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/UnavailableStages.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/StateReport.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "gameplay/SetList.h"
#include "gameplay/StageMistakes.h"
#include "scene/prefabs/BoardFigure.h"
#include "scene/stages/StageLoader.h"
#include "services/AdsZABManager.h"
#include "ui/ScrollSnappingStage.h"
#include "ui/StageButton.h"
#include "ui/UIGameplay.h"
#include "ui/UILoading.h"
#include "ui/UIManager.h"
#include "ui/UIPause.h"
#include "ui/UISettings.h"
#include "ui/UIStageNotice.h"
#include "ui/UIStageSelect.h"

namespace {

using Json = nlohmann::ordered_json;

// The enumerator's number is the index into the table, so the names must stand in the order of the
// enum's values, starting at 0. A new hint needs its name here as well, or the index runs past the
// end.
const char* TutorialName(Enums::TUTORIAL hint) {
    static constexpr const char* kNames[] = {"SWIPE_LEFT", "SWIPE_RIGHT", "CHECK_TEMP", "VIEW_RULE",
                                             "VIEW_CARD"};
    return kNames[int(hint)];
}

// A float as it was written (36.6, not 36.599998), so a dump reads like the content.
double AsWritten(float value) {
    // to_chars picks the shortest digits that read back as the same float, and 32 characters hold
    // them with room to spare. It writes no terminating zero, so the digits go through a
    // std::string before strtod reads them. If the conversion fails, the float is simply widened.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::strtod(std::string(buffer, end).c_str(), nullptr) : double(value);
}

// Each settings switch as the player sees it: its value, where the knob sits and how lit the "on"
// backing is, by the name on its row.
Json Switches(const UISettings& settings) {
    // Starts as an object rather than null, so settings without a usable row are dumped as {}.
    Json switches = Json::object();
    for (const UISettings::ToggleData& data : settings.toggleData) {
        engine::Text* name = data.name.get();
        engine::Toggle* toggle = data.toggle.get();
        engine::RectTransform* knob = data.handle.get();
        engine::Image* lit = data.bgOn.get();
        // A row counts only when all four of its parts are there. The text on the row is the key,
        // so of two rows with equal text the later one replaces the earlier.
        if (!name || !toggle || !knob || !lit) continue;
        switches[name->text()] = Json{{"on", toggle->isOn()},
                                      {"knob", AsWritten(knob->transform().localPosition().x)},
                                      {"lit", AsWritten(lit->alpha())}};
    }
    return switches;
}

// Without a UI manager the section is left as it came. With one, each key is written on every
// call, and null stands for a panel or value that is not there.
void ReportScreens(Json& out) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    out["state"] = std::string(Enums::Name(ui->currState));
    out["active"] = ui->ActiveScreens();
    out["blocker"] = ui->raycastActive();
    auto hint = ui->shownTutorial();
    out["tutorial"] = hint ? Json(TutorialName(*hint)) : Json(nullptr);
    UILoading* loading = ui->uiLoading.get();
    out["loadingBar"] = loading && loading->loadingBar ? Json(loading->loadingBar->value()) : Json(nullptr);
    out["loadingSteps"] = loading ? Json(loading->currValue) : Json(nullptr);
    out["cleared"] = ui->cleared;
    out["quarantined"] = ui->quarantined;
    // The stage list's page that sits nearest the middle of its window: the one the player sees.
    UIStageSelect* stages = ui->uiStageSelect.get();
    auto* pager = stages ? stages->object().GetComponentInChildren<ScrollSnappingStage>(true) : nullptr;
    out["stagePage"] = pager ? Json(pager->GetNearestPage()) : Json(nullptr);
    out["switches"] = ui->uiSettings ? Switches(*ui->uiSettings) : Json(nullptr);
    UIStageNotice* notice = ui->uiStageNotice.get();
    out["notice"] = notice && notice->IsShown() ? Json(notice->Text()) : Json(nullptr);
    out["unavailableStages"] = ui->world().Get<UnavailableStages>().Levels();
    // A stage is startable when its button's unlocked part exists and is interactable. The level
    // numbers follow the order of the button list.
    Json startable = Json::array();
    for (const auto& button : ui->stageBtn)
        if (const StageButton* stage = button.get();
            stage && stage->unlocked && stage->unlocked->interactable())
            startable.push_back(stage->level);
    out["startableStages"] = startable;
}

// Whether the beat tracks can be heard, and whether a full-screen ad is what silences them.
Json MusicReport(const GameManager& game) {
    // One muted track is enough to make this true; without an audio manager or any track it stays
    // false.
    bool muted = false;
    if (AudioManager* audio = AudioManager::Instance())
        for (const auto& track : audio->audioSource)
            if (const engine::AudioSource* source = track.get()) muted = muted || source->mute();
    const AdsZABManager* ads = game.adsManager.get();
    return Json{{"beatsMuted", muted}, {"heldForAd", ads && ads->beatsMutedForAd()}};
}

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

// Order and repeats are kept, so a status listed twice, which RuleTest::Total counts twice, can be
// seen in the dump.
Json Statuses(const std::vector<Enums::STATUS>& list) {
    Json statuses = Json::array();
    for (Enums::STATUS status : list)
        statuses.push_back(std::string(Enums::Name(status)));
    return statuses;
}

// mustQuarantine comes from CheckStatus, the same call SwipeDetect::Verdict judges a swipe by, so
// the dump tells which direction would be correct now. The animator is the one part that may be
// absent here, and it then gives null.
Json Patient(const Character& patient) {
    engine::Animator* animator = patient.Anim();
    return Json{{"name", patient.CharaName()},
                {"line", patient.CurrentLine()},
                {"status", Statuses(patient.Status())},
                {"mustQuarantine", patient.CheckStatus()},
                {"celcius", AsWritten(patient.Celcius())},
                {"hideCelcius", patient.hideCelcius},
                {"isSick", patient.IsSick()},
                {"sickness", std::string(StageLoader::SicknessName(patient.sickness))},
                {"skinColor", std::string(StageLoader::SkinName(patient.skinColor))},
                {"fakeId", patient.IsFakeID()},
                {"wantBribe", patient.WantBribe()},
                {"wantEscape", patient.wantEscape},
                {"wantFight", patient.wantFight},
                {"isChecked", patient.IsChecked()},
                {"isIdle", patient.isIdle},
                {"isDone", patient.isDone},
                {"isEscape", patient.isEscape},
                {"walkingOff", patient.IsWalkingOff()},
                {"animation", animator ? Json(animator->currentState()) : Json(nullptr)}};
}

// An unset text gives null here, whereas TextOf gives an empty string, so only this form tells an
// unset text from an empty one.
Json Colored(const engine::Ref<engine::Text>& ref) {
    engine::Text* text = ref.get();
    if (!text) return nullptr;
    return Json{{"text", text->text()}, {"color", text->color().ToHex()}};
}

std::string TextOf(const engine::Ref<engine::Text>& ref) {
    engine::Text* text = ref.get();
    return text ? text->text() : std::string();
}

// Asks for the object's own active flag, not its parents'. A rule row switched on therefore counts
// even while something above it is hidden.
bool Shown(const engine::Object* object) {
    return object && object->activeSelf();
}

// Which ID card the player can see, as its height on the board says: a card counts as in view once it
// has left its place below the screen. Null while both are away.
Json CardInView(const ::Board& board) {
    // The comparison is strict: a card resting exactly at kDown is away, and any height above it
    // is in view. A card without an object or a RectTransform also counts as away.
    auto raised = [](const engine::Ref<engine::Object>& card) {
        const engine::Object* object = card.get();
        const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        return rect && rect->anchoredPosition().y > BoardFigure::kDown;
    };
    bool genuine = raised(board.id), fake = raised(board.idFake);
    // Tested before the single cases, because either of those would otherwise hide that the other
    // card is up too.
    if (genuine && fake) return "both";
    if (genuine) return "genuine";
    if (fake) return "fake";
    return nullptr;
}

Json BoardReport(const ::Board& board) {
    Json rules = Json::array();
    for (const auto& ref : board.setList) {
        SetList* row = ref.get();
        // Skipped rows leave no gap: with rows 0 and 2 shown, the array holds two entries, and row
        // 2 is entry 1.
        if (!row || !Shown(row->thisObj.get())) continue;
        engine::Image* icon = row->setImage.get();
        bool hasIcon = icon && icon->sprite();
        rules.push_back(Json{{"text", TextOf(row->infoText)},
                             {"icon", hasIcon ? Json(icon->sprite()->name) : Json(nullptr)}});
    }
    // The index of the active fake photo names the layout: 0 is "A", 1 is "B", and -1 stands for
    // none and becomes null. If both photos are active, the loop ends on the later one, giving
    // "B".
    int layout = -1;
    for (int i = 0; i < 2; ++i)
        if (engine::Image* photo = board.charaImageFake[size_t(i)].get();
            photo && photo->object().activeSelf())
            layout = i;
    engine::Animator* animator = board.anim.get();
    return Json{{"animation", animator ? Json(animator->currentState()) : Json(nullptr)},
                {"cardInView", CardInView(board)},
                {"name", TextOf(board.name)},
                {"celcius", Colored(board.celcius)},
                {"nameFake", TextOf(board.nameFake)},
                {"celciusFake", Colored(board.celciusFake)},
                {"fakeLayout", layout < 0 ? Json(nullptr) : Json(layout == 0 ? "A" : "B")},
                {"thermo", Colored(board.celciusThermo)},
                {"rules", rules}};
}

// Where each patient of the line has ended up, in line order: "home" or "quarantine" once they stand
// there, null while they are still in line or on their way.
Json Places(const GameManager& game, const LevelController& level) {
    // Positions are floats, so arrival is a distance below this tolerance rather than equality:
    // 0.0005 away counts as there, 0.002 does not.
    constexpr float kThere = 1e-3f;
    auto at = [](const engine::Ref<engine::Object>& place, const Character& patient) {
        engine::Object* object = place.get();
        return object &&
               glm::distance(object->transform().position(), patient.transform().position()) < kThere;
    };
    Json places = Json::array();
    // Each entry of the line adds exactly one element, even an empty reference, so places[2]
    // belongs to the third patient. Home is tested first and would win if both places lay at the
    // same spot.
    for (const auto& ref : level.listCharacter()) {
        const Character* patient = ref.get();
        if (patient && at(game.home, *patient))
            places.push_back("home");
        else if (patient && at(game.quarantine, *patient))
            places.push_back("quarantine");
        else
            places.push_back(nullptr);
    }
    return places;
}

// The stage's wrong verdicts as the tag and the result's list tell them.
Json MissedReport(const LevelController& level) {
    Json missed = Json::array();
    // Uses Find, not Of, because Of would add the component to the stage just by looking. A stage
    // without a wrong verdict so far therefore gives an empty array.
    if (const StageMistakes* mistakes = StageMistakes::Find(&level))
        for (const Mistake& mistake : mistakes->list())
            missed.push_back(Json{{"name", mistake.name},
                                  {"sentHome", mistake.sentHome},
                                  {"rules", Statuses(mistake.missed)},
                                  {"words", mistake.Words()}});
    return missed;
}

// The time scale comes from the world and is reported even when there is no display or pause
// panel; "open" is then false.
Json PauseReport(const engine::World& world) {
    UIManager* ui = UIManager::Instance();
    UIGameplay* hud = ui ? ui->uiGameplay.get() : nullptr;
    const UIPause* pause = hud ? hud->pausePanel.get() : nullptr;
    return Json{{"open", pause && pause->IsOpen()}, {"timeScale", world.time().timeScale}};
}

// Goes from what needs only the game manager to what needs a board or a stage. Without a manager
// nothing is written at all.
void ReportGame(Json& out) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    out["saved"] = SavedProperties(*game);
    const StageEarnings& earned = game->Earnings();
    out["stage"] = Json{{"currLevel", game->currLevel()},
                        {"TotalPerson", game->TotalPerson()},
                        {"CorrectPerson", game->CorrectPerson()},
                        {"patientsMoney", earned.patientsMoney()},
                        {"jobMoney", earned.jobMoney()},
                        {"bribeMoney", earned.bribeMoney()},
                        {"isWin", game->isWin()},
                        {"TutorialCounter", game->TutorialCounter()}};
    // SwipeDetect::InputAllowed reads four of these: a verdict is accepted while IsSwipe is true
    // and IsFighting, IsEscape and IsBoard are false. A tap measures only if IsCheckingCelcius and
    // isDoneAnimate are true as well.
    out["flags"] = Json{{"IsSwipe", game->IsSwipe()},
                        {"IsFighting", game->IsFighting()},
                        {"IsCheckingCelcius", game->IsCheckingCelcius()},
                        {"IsEscape", game->IsEscape()},
                        {"IsBoard", game->IsBoard()},
                        {"isThermoUp", game->isThermoUp},
                        {"isDoneAnimate", game->isDoneAnimate}};
    out["music"] = MusicReport(*game);
    out["pause"] = PauseReport(game->world());
    // Without a board the key is left out, unlike "queue", which becomes null.
    if (::Board* board = game->board.get()) out["board"] = BoardReport(*board);
    LevelController* level = game->levelController();
    // Everything below reads the stage, so this return must come first. Without a stage "queue" is
    // null and "missed" is not written.
    if (!level) {
        out["queue"] = nullptr;
        return;
    }
    // Both can be null: there is no current patient once the queue is done, and no runner unless
    // the stage holds one. "runner" gives only a place in line, "current" the whole patient.
    Character* current = level->CurrentCharacter();
    Character* runner = level->charaPanic();
    out["queue"] = Json{{"position", level->counterCharacter()},
                        {"length", level->totalCharacter()},
                        {"rules", Statuses(level->statusNeeded)},
                        {"stars", level->TempStar()},
                        {"finished", level->FinishCheck()},
                        {"isAfterFight", level->isAfterFight()},
                        {"runner", runner ? Json(runner->CurrentLine()) : Json(nullptr)},
                        {"current", current ? Patient(*current) : Json(nullptr)},
                        {"places", Places(*game, *level)}};
    out["missed"] = MissedReport(*level);
}

}  // namespace

// Only hands over the two functions. They take the managers from Instance() when they are called,
// so neither manager has to exist yet at this point.
void GameReport::Install(engine::World& world) {
    auto& report = world.Get<engine::StateReport>();
    report.Add("screens", ReportScreens);
    report.Add("game", ReportGame);
}
