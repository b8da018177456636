#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/Enums.h"

class Board;
class Character;
class UIResult;

// What a player takes in before a verdict, read off what the game draws and nothing else: the rule
// rows on the board, which ID card came up and the temperature written on it (or on the thermometer
// once measured), and on the figure the mask, the skin and the symptom it acts out. The status lists
// behind them are never looked at, so a stage whose picture disagrees with its lists fools the bot
// just as it would fool a player.
class PlayerEyes {
  public:
    struct Sight {
        bool masked = false;
        bool fakeCard = false;
        // The card reads "Hidden": the number comes from the thermometer, if measured.
        bool temperatureHidden = false;
        std::optional<float> celcius;
        Enums::SICKNESS symptom = Enums::SICKNESS::NONE;
        Enums::SKINCOLOR skin = Enums::SKINCOLOR::NONE;
    };

    PlayerEyes() = delete;

    // The rules written on the board's rows, top to bottom.
    static std::vector<Enums::STATUS> RulesOnBoard(const Board& board);
    // The patient at the spot, with the card that is up.
    static Sight Look(const Board& board, const Character& patient);
    // The thermometer's reading, once a measurement has filled it.
    static std::optional<float> Thermometer(const Board& board);
    // The statuses the patient visibly lacks; a temperature not yet known counts as none lacking.
    static std::vector<Enums::STATUS> Lacks(const Sight& sight);
    // The vaccine's funds and price as the result screen writes them ("$1200/$1500").
    static std::optional<std::pair<float, float>> Funding(const UIResult& screen);
    // Whether the rules send the patient to quarantine.
    static bool MustQuarantine(const Sight& sight, const std::vector<Enums::STATUS>& rules);
};
