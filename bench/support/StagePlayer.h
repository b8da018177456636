#pragma once

#include <string>

#include "app/DemoBot.h"

class BenchGame;

// Plays whole stages as a perfect player would. The headless demo's bot is at the controls: it reads
// the screen and touches it like a player, confirms the notices, follows the hints, measures hidden
// temperatures, refuses bribes, catches runners and gives every patient the right verdict. The demo
// only ever plays the first stage, so this player adds what later stages ask for: it puts away the
// rule list that opens at the start of every stage (the card button, as a player would), measures a
// hidden temperature once and then gives the verdict (the check stays on offer after the reading),
// and from a result screen goes on with the result's next-stage button, or goes home to start a round
// over from the stage selection.
class StagePlayer {
  public:
    explicit StagePlayer(BenchGame& game);

    // The stages the game has, counted from "1-1" up to the first one missing.
    int StageCount() const;
    // From the menu (Play) or a result screen (next stage): `stages` stages one after another. Returns
    // the stages finished, fewer when one did not end in good time.
    int PlayOn(int stages);
    // From a result screen back to the menu (by way of the shop), then stage 1 from the stage
    // selection and the stages after it in order, `stages` in all.
    int PlayRound(int stages);

  private:
    void Act();
    void Click(const std::string& button);
    bool StartNext();
    bool FinishStage();
    // Playing meanwhile, until the screen manager is in `state`.
    bool RunUntil(const char* state, double seconds);
    // Only running the game, until `state` has applied, the blocker is down and no transition runs.
    bool Await(const char* state);

    BenchGame& game_;
    DemoBot bot_;
    // The place in line of the patient whose temperature was measured last in this stage.
    int measured_ = -1;
};
