#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "harness/bots/AutoPlayer.h"

// How the stages pay out for players of different skill:
//   checkpoint --headless --balance [--stages A-B] [--seed N] [--bribes accept|decline]
// plays the stages from a fresh save once faultlessly and once each at 90 %, 75 % and 50 % right
// decisions, then prints the stars per stage, the money after each stage, the stage after which each
// vaccine is funded, the stage after which each shop price is first within reach, and which rules
// the mistakes missed.
//
// The bot gives towards the vaccine on every result screen as a keen player would: the smaller of
// the two donations (200 and 500) that completes it, or else both, each once a screen, as far as the
// money goes; the vaccine columns are the game's own cures. The money and shop columns follow a
// player who spends nothing: the wallet from the earnings alone.
class BalanceReport {
  public:
    struct Vaccine {
        const char* virus;
        int price;
    };
    static constexpr std::array<Vaccine, 6> kVaccines = {{{"In-Vasion", 1500},
                                                          {"In-Sanity", 1900},
                                                          {"LoveSick", 2600},
                                                          {"Polka", 3100},
                                                          {"Sea-Sick", 3800},
                                                          {"Krezi-Snel", 4700}}};
    static constexpr std::array<double, 4> kAccuracies = {1.0, 0.9, 0.75, 0.5};

    struct Column {
        double accuracy = 1;
        std::vector<StageRun> runs;
    };

    BalanceReport() = delete;

    static int Main(const RunOptions& options);
    // The stage after which each vaccine was completed, 0 for one not completed within the runs.
    static std::array<int, 6> VaccineStages(const std::vector<StageRun>& runs);
    // The stage after which the wallet first holds `price`, 0 for never.
    static int AffordableAfter(const std::vector<StageRun>& runs, int startMoney, int price);
    static void Print(std::ostream& out, const std::vector<Column>& columns, int startMoney);
    // How often each rule was missed over the runs, in the rule list's words.
    static std::map<std::string, int> MissedCounts(const std::vector<StageRun>& runs);
};
