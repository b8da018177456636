#pragma once

#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "harness/bots/AutoPlayer.h"

// The bot's runs from the command line.
//   checkpoint --headless --autoplay [--accuracy P] [--stages A-B] [--bribes accept|decline]
//              [--keep-money] [--seed N] [--data-dir DIR]
// plays stages A to B (default all thirty) from the menu and prints, per stage, the stars, the money
// earned and the game time it took, then the totals. On each result screen it gives towards the
// vaccine, unless told to keep the money. P is the share of right decisions, 0 to 1
// (default 1). Without --data-dir the run starts from a fresh save in a temporary folder, so a
// player's own save is never played over; a save that has not reached stage A is moved on to it.
class Autoplay {
  public:
    Autoplay() = delete;

    static int Main(const RunOptions& options);
    // One game from its start-up: a world of its own with its data folder (`dataDir`, or a fresh
    // temporary one when empty) and the bot's seed, played by the bot.
    static bool PlayGame(const RunOptions& run, const AutoplayOptions& options, const std::string& dataDir,
                         std::vector<StageRun>& runs, std::string& error);
    // One stage's line; `curedBefore` tells which cures are news.
    static std::string Line(const StageRun& run, int curedBefore);
    // The rules the stage's wrong verdicts missed, each with how often; empty without a mistake.
    static std::string Missed(const StageRun& run);
};
