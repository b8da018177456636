/*
 * Plays the game by polling. PlayUntil reads the driver's state report as JSON, lets Reached test
 * the goal and, while it is unmet, has Act choose at most one touch before the game runs a quarter
 * of a second more. Act is a chain of early returns, so the order of its cases decides which
 * screen or hint wins. Touches leave as script lines through Run, and just swipes_ and measured_
 * are remembered from one look to the next.
 */
#include "harness/bots/DemoBot.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/sdk/AdInterstitialOverlay.h"
#include "engine/ui/Button.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptDriver.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kLook = 0.25;  // seconds between looks at the screen
constexpr int kSwipe = 400;

// A missing path gives a shared null instead of an exception, so callers can compare or test the
// type at once. Otherwise the reference points into `json`, which has to outlive it.
const Json& At(const Json& json, const char* pointer) {
    static const Json none;
    Json::json_pointer path(pointer);
    return json.contains(path) ? json.at(path) : none;
}

bool Shows(const Json& state, const char* screen) {
    const Json& active = At(state, "/screens/active");
    return active.is_array() && std::find(active.begin(), active.end(), Json(screen)) != active.end();
}

// A missing or non-boolean value reads as false, so a negated test such as !Flag(...) passes when
// the report lacks the entry.
bool Flag(const Json& state, const char* pointer) {
    const Json& value = At(state, pointer);
    return value.is_boolean() && value.get<bool>();
}

}  // namespace

void DemoBot::Run(const std::string& line) {
    std::string error;
    if (std::optional<engine::Script> script = engine::Script::Parse(line, error)) driver_.Run(*script);
}

// Buttons may share a name, so the first interactable match is clicked by its full path. With no
// match nothing is sent, and the next look tries again.
void DemoBot::ClickButton(const std::string& name) {
    for (engine::Button* button : world_.FindAll<engine::Button>()) {
        if (button->object().name() != name || !button->interactable()) continue;
        Run("click " + button->object().Path());
        return;
    }
}

bool DemoBot::AtBoard(const Json& state) {
    return Flag(state, "/game/flags/IsSwipe") && Flag(state, "/game/flags/isDoneAnimate") &&
           !Flag(state, "/game/flags/IsBoard") && !At(state, "/game/queue/current").is_null() &&
           At(state, "/screens/tutorial").is_null() && !Flag(state, "/screens/blocker");
}

bool DemoBot::Reached(const Json& state, const std::string& goal) {
    const Json& patient = At(state, "/game/queue/current");
    bool inStage = At(state, "/screens/state") == "INGAME";
    if (goal == "BOARD") return inStage && AtBoard(state);
    // The order matters: value() throws on a null patient, and AtBoard has already ruled that out
    // when it is reached.
    if (goal == "SICK")
        return inStage && AtBoard(state) &&
               (Flag(state, "/game/queue/current/isSick") || patient.value("skinColor", "NONE") != "NONE");
    if (goal == "FAKE") return inStage && AtBoard(state) && Flag(state, "/game/queue/current/fakeId");
    if (goal == "BRIBE") return inStage && Shows(state, "bribe");
    return At(state, "/screens/state") == goal;
}

// The goal is tested before acting, so one already met costs no touch. With seconds = 1 the looks
// fall at 0, 0.25, 0.5 and 0.75.
bool DemoBot::PlayUntil(const std::string& goal, double seconds) {
    for (double played = 0; played < seconds; played += kLook) {
        if (Reached(driver_.State(), goal)) return true;
        Act();
        Run("wait " + std::to_string(kLook));
    }
    return false;
}

bool DemoBot::PlayUntil(const std::string& state, bool atBoard, double seconds) {
    return PlayUntil(atBoard ? "BOARD" : state, seconds);
}

void DemoBot::CloseInterstitial(const engine::AdInterstitialOverlay& ad) {
    if (const engine::Button* close = ad.closeButton(); close && ad.closeOffered())
        Run("click " + close->object().Path());
}

void DemoBot::Act() {
    // The interstitial covers every screen: a press meant for the game would land on the advert, so
    // the countdown is waited out and the ad closed, as a player does.
    if (const auto* ad = world_.FindFirst<engine::AdInterstitialOverlay>()) return CloseInterstitial(*ad);
    // Held for the whole method, because screen, hint and patient are references into it.
    Json now = driver_.State();
    if (Flag(now, "/screens/blocker")) return;
    const Json& screen = At(now, "/screens/state");
    const Json& hint = At(now, "/screens/tutorial");
    // Places in line can repeat in another stage, so the memory of the last reading is cleared
    // outside play.
    if (screen != "INGAME") measured_ = -1;
    if (screen == "MENU") return ClickButton("Play");
    if (screen == "RESULT") return ClickButton("NextStage");
    if (screen == "VIRUS" || screen == "VACCINE") return ClickButton("Confirm");
    if (screen != "INGAME") return;
    if (Shows(now, "bribe")) return ClickButton("Decline");
    if (Shows(now, "catchObj")) return ClickButton("Tap");
    if (hint == "VIEW_CARD") return ClickButton("Card");
    if (hint == "VIEW_RULE") return ClickButton("Clipboard");
    // A hidden temperature is taken once; the check stays on offer after the reading.
    const Json& patient = At(now, "/game/queue/current");
    // With measured_ at -1, a patient at place 3 is tapped and 3 is stored; the next look finds
    // them equal and goes on to the verdict. A patient without a place gives -1.
    int line = patient.is_object() ? patient.value("line", -1) : -1;
    if (hint == "CHECK_TEMP" || (Flag(now, "/game/flags/IsCheckingCelcius") &&
                                 Flag(now, "/game/flags/isDoneAnimate") && line != measured_)) {
        measured_ = line;
        return Run("tap");
    }
    // The rule list goes up at the start of a stage; the card has to come back before a verdict.
    if (hint.is_null() && Flag(now, "/game/flags/IsBoard") && Flag(now, "/game/flags/isDoneAnimate"))
        return ClickButton("Card");
    // AtBoard is false while a tutorial hint is up, so a hint not handled above has to get past
    // this test to reach the swipe.
    if (!AtBoard(now) && hint.is_null()) return;
    // The tutorial's swipe hints override the patient's own flag; quarantine is the negative,
    // leftward swipe.
    bool quarantine = Flag(now, "/game/queue/current/mustQuarantine");
    if (hint == "SWIPE_LEFT") quarantine = true;
    if (hint == "SWIPE_RIGHT") quarantine = false;
    Run("swipe " + std::to_string(quarantine ? -kSwipe : kSwipe));
    ++swipes_;
}
