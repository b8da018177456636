#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Ref.h"
#include "gameplay/Mistake.h"

namespace engine {
class AdInterstitialOverlay;
class Object;
class ScriptDriver;
class World;
}  // namespace engine

class LevelController;

struct AutoplayOptions {
    // The share of decisions (verdicts and catches) taken the right way; 1 is faultless.
    double accuracy = 1.0;
    int first = 1;
    int last = 30;
    // Take the bribe through the rewarded video, or refuse it; both count as handled correctly.
    bool acceptBribes = true;
    // Give towards the vaccine on every result screen, as much as it allows and the money covers.
    bool donate = true;
    // Seeds the bot's own choices, apart from the game's random numbers.
    uint64_t seed = 1;
};

// One stage as the bot played it, from the stage appearing to its result screen.
struct StageRun {
    int level = 0;
    int stars = 0;
    // Patients' money, bribes and job money: what the stage added to the wallet.
    int money = 0;
    int bribeMoney = 0;
    // The player's money once the stage has paid out.
    int wallet = 0;
    double seconds = 0;
    int correct = 0;
    int people = 0;
    int decisions = 0;
    int rightDecisions = 0;
    // The viruses cured so far, once this stage's result screen is left.
    int cured = 0;
    // The wrong verdicts as the game told them: the tag's and the result list's own record.
    std::vector<Mistake> missed;
};

// A player at the controls of a headless run. It looks only at what the game draws (PlayerEyes) and
// acts only through the driver's touches, as a finger would: Play on the menu, the notices' buttons,
// the board's buttons and the tutorial hints, a tap to measure a hidden temperature, a swipe for the
// verdict, taps on the catch button, the bribe popup's buttons, the result screen's next button. Its
// verdicts and catches are right with the chosen accuracy, drawn from its own seeded numbers.
class AutoPlayer {
  public:
    AutoPlayer(engine::World& world, engine::ScriptDriver& driver, AutoplayOptions options);

    // Plays the chosen stages, starting from the menu of a save that has reached the first of them.
    // False, with the reason, when the game stops moving or a stage does not come up.
    bool Play(std::vector<StageRun>& runs, std::string& error);

  private:
    enum class Step { Waited, Acted, Finished };
    struct Memory {
        std::optional<float> measured;
    };

    Step Look(std::vector<StageRun>& runs);
    Step AtMenu();
    Step InStage();
    Step AtResult(std::vector<StageRun>& runs);
    Step Donate();
    Step Onward(std::vector<StageRun>& runs, engine::Object* next);
    Step Encounter();
    const engine::AdInterstitialOverlay* ShowingInterstitial() const;
    Step CloseInterstitial(const engine::AdInterstitialOverlay& ad);
    Step AtBoard();
    void ReadThermometer();
    void NoticeStage();
    bool Decide(bool right);

    engine::Object* Button(const engine::Object* screen, std::string_view name) const;
    Step Click(const engine::Object* screen, std::string_view name);
    void Run(const std::string& line);
    std::string Situation() const;

    engine::World& world_;
    engine::ScriptDriver& driver_;
    AutoplayOptions options_;
    engine::Random random_;

    engine::Ref<LevelController> stage_;
    int level_ = 0;
    double stageStart_ = 0;
    bool recorded_ = false;
    int decisions_ = 0;
    int rightDecisions_ = 0;
    std::map<int, Memory> patients_;
    std::map<int, bool> catches_;
    int bribeTries_ = 0;
    bool donated_ = false;
};
