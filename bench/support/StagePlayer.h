#pragma once

#include <string>

#include "app/DemoBot.h"

class BenchGame;

// Plays whole stages as a perfect player would. The headless demo's bot is at the controls: it reads
// the screen and touches it like a player, confirms the notices, follows the hints, measures hidden
// temperatures once, puts the rule list away, refuses bribes, catches runners and gives every patient
// the right verdict. This player moves it from a result screen on to the next stage, or home to
// start a round over from the stage selection.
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
    bool StartNext();
    bool FinishStage();
    // Playing meanwhile, until the screen manager is in `state`.
    bool RunUntil(const char* state, double seconds);
    // Only running the game, until `state` has applied, the blocker is down and no transition runs.
    bool Await(const char* state);

    BenchGame& game_;
    DemoBot bot_;
};
