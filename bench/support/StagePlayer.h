#pragma once

#include <string>
#include <vector>

#include "harness/bots/AutoPlayer.h"

class BenchGame;

// The game's own bot, at full accuracy, playing whole runs of the stages: it reads the screen and
// touches it as a player does (see AutoPlayer). A first run starts from the menu of a fresh save; a
// run over again goes home from the last result (by way of the shop, the way a player gets from a
// result to the menu), moves the save's latest stage back to the first and plays them all again.
class StagePlayer {
  public:
    explicit StagePlayer(BenchGame& game) : game_(game) {}

    // The stages the game has, counted from "1-1" up to the first one missing.
    int StageCount() const;
    // Stages 1 to `stages` from the menu; false, with the reason, when the bot got stuck.
    bool PlayFromMenu(int stages, std::vector<StageRun>& runs, std::string& error);
    // From the result of a run's last stage: home, then stages 1 to `stages` again.
    bool PlayAgain(int stages, std::vector<StageRun>& runs, std::string& error);

  private:
    // Only running the game, until `state` has applied, the blocker is down and no transition runs.
    bool Await(const char* state);

    BenchGame& game_;
};
