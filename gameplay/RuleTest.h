#pragma once

#include <vector>

#include "core/Enums.h"

// The stage's rule test and its explanation side by side, so the verdict and whatever tells the player
// what they missed can never disagree: both count the same pairs of status and rule.
class RuleTest {
  public:
    RuleTest() = delete;

    // How often a rule appears in the patient's status list.
    static int Matches(const std::vector<Enums::STATUS>& status, Enums::STATUS rule);
    // The matches over all rules, counted pair by pair.
    static int Total(const std::vector<Enums::STATUS>& status, const std::vector<Enums::STATUS>& rules);
    // True when the patient must be quarantined: the total differs from the number of rules the stage
    // counts, so each rule must be present exactly once.
    static bool Breaks(const std::vector<Enums::STATUS>& status, const std::vector<Enums::STATUS>& rules,
                       int ruleCount);
    static bool Breaks(const std::vector<Enums::STATUS>& status, const std::vector<Enums::STATUS>& rules) {
        return Breaks(status, rules, int(rules.size()));
    }
    // The rules the patient does not meet, in the rule list's order. Empty for a patient who passes;
    // for one who only fails by a repeated status (content never does that) it is empty too.
    static std::vector<Enums::STATUS> Missed(const std::vector<Enums::STATUS>& status,
                                             const std::vector<Enums::STATUS>& rules);
};
