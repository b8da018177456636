/*
 * Plays the game by repeating one cycle: look at the screen, take at most one step, check that
 * something has changed. Play owns the loop, Look picks the handler for the current screen, and
 * the handler answers Waited, Acted or Finished. Touches are written as script lines and go
 * through Run to the driver. What has to outlast a single look, such as measured temperatures,
 * catch decisions and bribe attempts, is kept in members that NoticeStage clears when a new stage
 * controller appears. Results are gathered in the caller's list of runs.
 */
#include "harness/bots/AutoPlayer.h"

#include <sstream>
#include <tuple>
#include <utility>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdInterstitialOverlay.h"
#include "engine/sdk/AdMediationService.h"
#include "engine/sdk/AdVideoOverlay.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/ui/Button.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "gameplay/StageMistakes.h"
#include "gameplay/SwipeDetect.h"
#include "harness/bots/PlayerEyes.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptDriver.h"
#include "ui/UIManager.h"
#include "ui/UIResult.h"

using Enums::TUTORIAL;
using Enums::UISTATE;

namespace {

// Frames between two looks at the screen: a player's glance, short next to every animation.
constexpr const char* kGlance = "frames 2";
// Sideways distance given to the swipe command. AtBoard negates it for quarantine and leaves it
// positive for the other verdict.
constexpr int kSwipe = 400;
// The board's state while the thermometer shows its reading.
constexpr const char* kThermometerUp = "ScanUp";
// Game seconds without any change before the bot gives up: the longest encounter (a bribe's video
// and its end card) is well under this.
constexpr double kPatience = 90.0;
// How often a bribe is offered to the video button before the bot refuses it instead: a video that
// is not ready leaves the popup open and asks for another press.
constexpr int kBribeTries = 20;
// Combined with the chosen seed by XOR, so the bot's generator does not start from the plain seed
// number, which other code may be using too.
constexpr uint64_t kSeedSalt = 0x6a09e667f3bcc909ull;

GameManager* Game() {
    return GameManager::Instance();
}

UIManager* Ui() {
    return UIManager::Instance();
}

bool Shows(const engine::Ref<engine::Object>& screen) {
    const engine::Object* object = screen.get();
    return object && object->activeInHierarchy();
}

// Depth-first search that skips inactive branches whole. A matching name is not enough: without a
// button that can be pressed, the search goes on into the children and then the siblings, so a
// disabled button does not hide a usable one of the same name.
engine::Object* Find(engine::Object* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) {
        auto* button = root->GetComponent<engine::Button>();
        if (button && button->IsInteractable()) return root;
    }
    for (engine::Object* child : root->children())
        if (engine::Object* found = Find(child, name)) return found;
    return nullptr;
}

// The card is up and still, and nothing stands between the finger and the swipe surface.
bool CardReady(const GameManager& game, const Board& board) {
    const engine::Animator* card = board.anim.get();
    return SwipeDetect::InputAllowed() && game.isDoneAnimate && !game.isThermoUp && card &&
           card->currentState().starts_with("IDCardUp") && card->stateFinished();
}

}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, engine::ScriptDriver& driver, AutoplayOptions options)
    : world_(world), driver_(driver), options_(options), random_(options.seed ^ kSeedSalt) {}

void AutoPlayer::Run(const std::string& line) {
    std::string error;
    if (std::optional<engine::Script> script = engine::Script::Parse(line, error)) driver_.Run(*script);
}

engine::Object* AutoPlayer::Button(const engine::Object* screen, std::string_view name) const {
    return Find(const_cast<engine::Object*>(screen), name);
}

// A button that is absent, hidden or disabled gives Waited, not an error. Play then lets a few
// frames pass and looks again, which is how the handlers ride out animations.
AutoPlayer::Step AutoPlayer::Click(const engine::Object* screen, std::string_view name) {
    engine::Object* button = Button(screen, name);
    if (!button) return Step::Waited;
    Run("click " + button->Path());
    return Step::Acted;
}

// Takes the right answer with the chosen probability and its opposite otherwise. If right is false
// and the draw fails, the result is true, and decisions_ grows while rightDecisions_ does not.
// Each call draws and counts, so call it once per decision, not once per look.
bool AutoPlayer::Decide(bool right) {
    bool taken = random_.Chance(options_.accuracy) ? right : !right;
    ++decisions_;
    if (taken == right) ++rightDecisions_;
    return taken;
}

std::string AutoPlayer::Situation() const {
    std::ostringstream out;
    UIManager* ui = Ui();
    GameManager* game = Game();
    out << "screen " << (ui ? std::string(Enums::Name(ui->currState)) : "none");
    if (ui && ui->shownTutorial()) out << ", hint " << int(*ui->shownTutorial());
    if (game) {
        out << ", level " << game->Level() << ", swipe " << game->IsSwipe() << ", board " << game->IsBoard()
            << ", fighting " << game->IsFighting() << ", escape " << game->IsEscape() << ", animated "
            << game->isDoneAnimate;
        if (LevelController* level = game->levelController())
            out << ", patient " << level->counterCharacter() << " of " << level->totalCharacter();
    }
    return out.str();
}

// A stage is recognised by its controller object, not by its number, so replaying the same level
// also starts afresh. Patients are remembered by line number, and those numbers would otherwise
// match entries left over from the previous stage.
void AutoPlayer::NoticeStage() {
    GameManager* game = Game();
    LevelController* level = game ? game->levelController() : nullptr;
    if (!level || level == stage_.get()) return;
    stage_ = level;
    level_ = game->Level();
    stageStart_ = world_.time().time;
    recorded_ = false;
    decisions_ = 0;
    rightDecisions_ = 0;
    patients_.clear();
    catches_.clear();
    bribeTries_ = 0;
}

AutoPlayer::Step AutoPlayer::AtMenu() {
    UIManager* ui = Ui();
    GameManager* game = Game();
    if (!Shows(ui->mainMenu) || !Button(ui->mainMenu.get(), "Play")) return Step::Waited;
    // A save that has got as far as the first stage asked for: Play starts the latest stage reached.
    if (game->LatestLevel() < options_.first) game->LatestLevel(options_.first);
    return Click(ui->mainMenu.get(), "Play");
}

AutoPlayer::Step AutoPlayer::AtResult(std::vector<StageRun>& runs) {
    GameManager* game = Game();
    UIManager* ui = Ui();
    LevelController* level = game->levelController();
    // The result screen is looked at many times, and recorded_ lets only the first look after a
    // win add a run.
    if (!recorded_ && game->isWin() && level) {
        recorded_ = true;
        // With donating switched off this starts out true, so the donation step below is passed
        // over.
        donated_ = !options_.donate;
        StageRun run;
        run.level = level_;
        run.stars = level->TempStar();
        run.money = game->Earnings().Total();
        run.bribeMoney = game->Earnings().bribeMoney();
        run.wallet = game->Money();
        run.seconds = world_.time().time - stageStart_;
        if (const StageMistakes* mistakes = StageMistakes::Find(level)) run.missed = mistakes->list();
        run.correct = game->CorrectPerson();
        run.people = game->TotalPerson();
        run.decisions = decisions_;
        run.rightDecisions = rightDecisions_;
        // Provisional: a donation made on this screen can still change it, so Onward writes it
        // again on leaving.
        run.cured = game->UnlockableDisease();
        runs.push_back(run);
    }
    UIResult* screen = ui->uiResult.get();
    if (ui->raycastActive() || !screen) return Step::Waited;
    // The earnings first, then the vaccine; its buttons count once its panel has opened.
    if (Shows(screen->earningPhase)) return Click(screen->earningPhase.get(), "NextStage");
    const engine::Animator* animator = screen->anim.get();
    if (!Shows(screen->vaccinePhase) || (animator && !animator->stateFinished())) return Step::Waited;
    if (!donated_) return Donate();
    return Onward(runs, Button(screen->vaccinePhase.get(), "NextStage"));
}

// What a player who wants the vaccine soonest gives: the smaller donation that completes it, or else
// whatever is still uncovered, each button once.
AutoPlayer::Step AutoPlayer::Donate() {
    UIResult* screen = Ui()->uiResult.get();
    std::optional<std::pair<float, float>> funding = PlayerEyes::Funding(*screen);
    std::vector<int> open;
    for (size_t i = 0; i < screen->vaccine.size(); ++i) {
        const engine::Object* cover = screen->donateComplete[i].get();
        const engine::Button* button = screen->vaccine[i].get();
        if (button && button->IsInteractable() && !(cover && cover->activeSelf())) open.push_back(int(i));
    }
    // With nothing left to give, the flag is set and this look ends; the next one finds donated_
    // true and moves on.
    if (!funding || open.empty()) {
        donated_ = true;
        return Step::Waited;
    }
    // With funding at 40 of 100 the need is 60. The first open button worth at least 60 is pressed
    // and ends the donating. If none is that large, the first open one is pressed and donated_
    // stays false, so a later look comes back for the rest.
    float need = funding->second - funding->first;
    int pick = open.front();
    for (int i : open)
        if (float(UIResult::kDonations[size_t(i)]) >= need) {
            pick = i;
            donated_ = true;
            break;
        }
    Run("click " + screen->vaccine[size_t(pick)]->object().Path());
    return Step::Acted;
}

// Shared by the result screen and the vaccine notice. The last stage is checked before the button,
// so the run ends there without pressing on into a stage nobody asked for.
AutoPlayer::Step AutoPlayer::Onward(std::vector<StageRun>& runs, engine::Object* next) {
    if (!runs.empty()) runs.back().cured = Game()->UnlockableDisease();
    if (level_ >= options_.last) return Step::Finished;
    if (!next) return Step::Waited;
    Run("click " + next->Path());
    return Step::Acted;
}

// The stand-in ad service keeps its overlay at hand; asking it spares a search of the whole scene on
// every glance.
const engine::AdInterstitialOverlay* AutoPlayer::ShowingInterstitial() const {
    // Gives null unless the current service is the local one and its overlay is alive and visible.
    // The destroyed check has to come before the overlay's object is touched.
    const auto* service = world_.Find<engine::AdMediationService>();
    const auto* local = service ? dynamic_cast<const engine::LocalAdMediation*>(service->current()) : nullptr;
    const engine::AdInterstitialOverlay* ad = local ? local->interstitialOverlay() : nullptr;
    return ad && !ad->destroyed() && ad->object().activeInHierarchy() ? ad : nullptr;
}

// As a player does: waits out the countdown, then closes the ad.
AutoPlayer::Step AutoPlayer::CloseInterstitial(const engine::AdInterstitialOverlay& ad) {
    const engine::Button* close = ad.closeButton();
    if (!close || !ad.closeOffered()) return Step::Waited;
    Run("click " + close->object().Path());
    return Step::Acted;
}

AutoPlayer::Step AutoPlayer::Encounter() {
    UIManager* ui = Ui();
    GameManager* game = Game();
    LevelController* level = game->levelController();
    if (Shows(ui->catchObj)) {
        Character* runner = level ? level->charaPanic() : nullptr;
        int line = runner ? runner->CurrentLine() : -1;
        // Decided once per runner and remembered, because the button stays up over many looks. At
        // an accuracy of 0.5, a fresh draw on each look would soon come up true and nearly every
        // runner would be caught. A decision to let go just waits until the button disappears.
        if (!catches_.count(line)) catches_[line] = Decide(true);
        return catches_[line] ? Click(ui->catchObj.get(), "Tap") : Step::Waited;
    }
    if (Shows(ui->bribe)) {
        // The video plays over the popup; a touch now would land on the advert.
        if (world_.FindFirst<engine::AdVideoOverlay>()) return Step::Waited;
        // The count covers the whole stage, not one popup, and rises even when the button could
        // not be pressed. Bribes do not go through Decide, so accuracy does not affect them.
        if (!options_.acceptBribes || bribeTries_ >= kBribeTries) return Click(ui->bribe.get(), "Decline");
        ++bribeTries_;
        Step step = Click(ui->bribe.get(), "WatchAds");
        // The video takes a moment to come up; give it that before pressing again.
        if (step == Step::Acted) Run("wait 1");
        return step;
    }
    return Step::Waited;
}

AutoPlayer::Step AutoPlayer::AtBoard() {
    GameManager* game = Game();
    Board* board = game->board.get();
    LevelController* level = game->levelController();
    Character* patient = level ? level->CurrentCharacter() : nullptr;
    if (!board || !patient || !CardReady(*game, *board)) return Step::Waited;

    // Creates an empty entry on the first look at this patient; measured stays unset until
    // ReadThermometer fills it.
    Memory& memory = patients_[patient->CurrentLine()];
    PlayerEyes::Sight sight = PlayerEyes::Look(*board, *patient);
    // A hidden temperature takes several looks: the first taps, later ones store the reading while
    // CardReady holds the verdict back, and once the card is ready again the stored value stands
    // in for the hidden one.
    if (sight.temperatureHidden) {
        // Measured by a tap; the reading is taken while the thermometer is up (ReadThermometer).
        if (!memory.measured) {
            Run("tap");
            return Step::Acted;
        }
        sight.celcius = memory.measured;
    }
    bool quarantine = PlayerEyes::MustQuarantine(sight, PlayerEyes::RulesOnBoard(*board));
    // Left means quarantine. If the rules demand it and the draw succeeds, the command is "swipe
    // -400"; if they do not and the draw fails, it is "swipe -400" as well, now as a deliberate
    // mistake.
    bool left = Decide(quarantine);
    Run("swipe " + std::to_string(left ? -kSwipe : kSwipe));
    return Step::Acted;
}

// Called on every look in a stage, ahead of any decision, because the value is taken only while
// the board's animator is in the thermometer state. Repeated readings overwrite the same patient's
// entry.
void AutoPlayer::ReadThermometer() {
    GameManager* game = Game();
    Board* board = game->board.get();
    LevelController* level = game->levelController();
    Character* patient = level ? level->CurrentCharacter() : nullptr;
    const engine::Animator* animator = board ? board->anim.get() : nullptr;
    if (patient && animator && animator->currentState() == kThermometerUp)
        patients_[patient->CurrentLine()].measured = PlayerEyes::Thermometer(*board);
}

AutoPlayer::Step AutoPlayer::InStage() {
    UIManager* ui = Ui();
    GameManager* game = Game();
    // Must come before the reading below, or a new stage would wipe a temperature just stored for
    // it.
    NoticeStage();
    ReadThermometer();
    // A visible catch button or bribe popup ends the look even when there is nothing to press yet.
    // Otherwise the bot would go on to swipe cards underneath it.
    if (Step step = Encounter(); step != Step::Waited || Shows(ui->catchObj) || Shows(ui->bribe)) return step;
    if (ui->raycastActive() || !Shows(ui->gameplay)) return Step::Waited;
    std::optional<TUTORIAL> hint = ui->shownTutorial();
    if (hint == TUTORIAL::VIEW_RULE) return Click(ui->gameplay.get(), "Clipboard");
    // Also pressed without a hint when the board is showing and its animation is done, since
    // AtBoard gives no verdict until the card is up.
    if (hint == TUTORIAL::VIEW_CARD || (game->IsBoard() && game->isDoneAnimate))
        return Click(ui->gameplay.get(), "Card");
    return AtBoard();
}

// The order matters: loading and transitions block everything, then an advert is dealt with before
// the screen it covers, and only then does the interface state choose a handler.
AutoPlayer::Step AutoPlayer::Look(std::vector<StageRun>& runs) {
    UIManager* ui = Ui();
    GameManager* game = Game();
    if (!ui || !game) return Step::Waited;
    if (Shows(ui->loadingScreen) || Shows(ui->transition)) return Step::Waited;
    if (const engine::AdInterstitialOverlay* ad = ShowingInterstitial()) return CloseInterstitial(*ad);
    switch (ui->currState) {
        case UISTATE::MENU:
            return ui->raycastActive() ? Step::Waited : AtMenu();
        case UISTATE::VIRUS:
            return ui->raycastActive() ? Step::Waited : Click(ui->virus.get(), "Confirm");
        case UISTATE::VACCINE:
            // The button is checked before Onward because Onward can report Finished without one,
            // which would end the run before the notice is ready.
            if (ui->raycastActive() || !Button(ui->vaccine.get(), "Confirm")) return Step::Waited;
            return Onward(runs, Button(ui->vaccine.get(), "Confirm"));
        case UISTATE::INGAME:
            return InStage();
        case UISTATE::RESULT:
            return AtResult(runs);
        default:
            return Step::Waited;
    }
}

// Returns true only through Finished; otherwise it loops until the game stalls. Runs recorded
// before a stall stay in the list.
bool AutoPlayer::Play(std::vector<StageRun>& runs, std::string& error) {
    // Everything that counts as progress, compared as one value. Missing objects read as -1 or
    // false, so their appearing can register as a change too.
    auto signature = [&] {
        GameManager* game = Game();
        UIManager* ui = Ui();
        LevelController* level = game ? game->levelController() : nullptr;
        return std::make_tuple(ui ? int(ui->state()) : -1, level ? level->counterCharacter() : -1,
                               game ? game->CorrectPerson() : -1, game ? game->isWin() : false,
                               game ? game->IsEscape() : false, game ? game->IsFighting() : false,
                               runs.size(), decisions_);
    };
    auto last = signature();
    double since = world_.time().time;
    while (true) {
        Step step = Look(runs);
        if (step == Step::Finished) return true;
        // Only a look that did nothing spends a glance; after an action the next look follows
        // directly.
        if (step == Step::Waited) Run(kGlance);
        auto now = signature();
        if (now != last) {
            last = now;
            since = world_.time().time;
        } else if (world_.time().time - since > kPatience) {
            error = "nothing moved for " + std::to_string(int(kPatience)) + " s of game time (" +
                    Situation() + ")";
            return false;
        }
    }
}
