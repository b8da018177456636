#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class AdInterstitialOverlay;
class ScriptDriver;
class World;
}  // namespace engine

// A player at the controls of a headless run, acting only on what the driver's state report shows
// and only through the driver's touches, like someone looking at the screen: it starts the selected
// stage from the menu, closes interstitials, confirms notices, follows the tutorial hints, puts the
// rule list away, measures hidden temperatures, refuses bribes, catches runners, swipes every patient
// the right way and goes on to the next stage from a result.
class DemoBot {
  public:
    DemoBot(engine::World& world, engine::ScriptDriver& driver) : world_(world), driver_(driver) {}

    // Plays until the screen manager's state is `state` (e.g. "RESULT"), or, with `atBoard`, until
    // a patient stands at the board waiting for a verdict in that state; false when `seconds` of game
    // time pass first.
    bool PlayUntil(const std::string& state, bool atBoard, double seconds);
    // The same with a goal by name: a screen state, or "BOARD" (a patient waiting for a verdict),
    // "SICK" (a sick or discoloured one), "FAKE" (one with a fake card), "BRIBE" (the bribe offer).
    bool PlayUntil(const std::string& goal, double seconds);
    static bool Reached(const nlohmann::ordered_json& state, const std::string& goal);
    // One look at the screen and at most one action; the game then runs a little.
    void Act();
    int swipes() const { return swipes_; }

  private:
    void Run(const std::string& line);
    void ClickButton(const std::string& name);
    void CloseInterstitial(const engine::AdInterstitialOverlay& ad);
    static bool AtBoard(const nlohmann::ordered_json& state);

    engine::World& world_;
    engine::ScriptDriver& driver_;
    int swipes_ = 0;
    int measured_ = -1;  // the place in line of the patient whose temperature was taken last
};
