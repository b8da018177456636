#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"

// How the stages pay out for players of different skill:
//   checkpoint --headless --autoplay --balance [--stages A-B] [--seed N] [--bribes accept|decline]
// plays the stages from a fresh save once faultlessly and once each at 90 %, 75 % and 50 % right
// decisions, then prints the stars per stage, the money after each stage, the stage after which each
// vaccine is funded, and the stage after which each shop price is first within reach.
//
// Two ways of spending are followed apart, because they compete for the same money. The vaccine
// columns assume a player who gives what the result screen allows towards the vaccine after every
// stage: each of its two donations (200 and 500) once per screen, as far as the money goes, the
// smaller that completes the vaccine when one does. The money and shop columns assume a player who
// spends nothing.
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
    static constexpr std::array<int, 2> kDonations = {200, 500};
    static constexpr std::array<double, 4> kAccuracies = {1.0, 0.9, 0.75, 0.5};

    struct Column {
        double accuracy = 1;
        std::vector<StageRun> runs;
    };

    BalanceReport() = delete;

    static int Main(const std::vector<std::string>& args);
    // The stage after which each vaccine is funded, 0 for one not funded within the runs.
    static std::array<int, 6> VaccineStages(const std::vector<StageRun>& runs, int startMoney);
    // The stage after which the wallet first holds `price`, 0 for never.
    static int AffordableAfter(const std::vector<StageRun>& runs, int startMoney, int price);
    static void Print(std::ostream& out, const std::vector<Column>& columns, int startMoney);
};
