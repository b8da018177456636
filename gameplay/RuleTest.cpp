/*
 * Scores a patient by adding up how often each rule occurs in the status list and comparing that
 * sum with an expected number.
 */
#include "gameplay/RuleTest.h"

#include <algorithm>

using Enums::STATUS;

int RuleTest::Matches(const std::vector<STATUS>& status, STATUS rule) {
    return int(std::count(status.begin(), status.end(), rule));
}

int RuleTest::Total(const std::vector<STATUS>& status, const std::vector<STATUS>& rules) {
    int matches = 0;
    for (STATUS rule : rules)
        matches += Matches(status, rule);
    return matches;
}

bool RuleTest::Breaks(const std::vector<STATUS>& status, const std::vector<STATUS>& rules, int ruleCount) {
    // Three rules with two of them in the list total 2, and 2 != 3 means quarantine.
    return Total(status, rules) != ruleCount;
}

std::vector<STATUS> RuleTest::Missed(const std::vector<STATUS>& status, const std::vector<STATUS>& rules) {
    std::vector<STATUS> missed;
    for (STATUS rule : rules)
        if (Matches(status, rule) == 0) missed.push_back(rule);
    return missed;
}
