#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"

class Character;

// One wrong verdict, kept so the player can be told what they missed: on a tag as the patient leaves,
// and in the result's list. The bot and the balance report read the same record.
class Mistake {
  public:
    // What a wrong quarantine missed: nothing, the patient met every rule.
    static constexpr const char* kNoneBroken = "Met every rule";

    std::string name;
    // True: let go though a rule was broken; false: quarantined though every rule was met.
    bool sentHome = false;
    // The rules broken, in the rule list's order; empty when the patient was wrongly quarantined.
    std::vector<Enums::STATUS> missed;
    float celcius = 0.0f;

    static Mistake Of(const Character& patient, const std::vector<Enums::STATUS>& rules, bool sentHome);

    // In the rule list's own words: the rules broken (with the reading for a fever), or that none was.
    std::string Words() const;
    // The rule whose icon stands beside the words; NONE when nothing was broken.
    Enums::STATUS Icon() const;
    // One line per rule broken, in the rule list's words (no reading), or kNoneBroken: what the
    // reports count.
    std::vector<std::string> RuleWords() const;
};
