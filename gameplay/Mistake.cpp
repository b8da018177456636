/*
 * Turns a verdict into a record and the record into text. Of takes down the patient's name,
 * reading and broken rules at once, so the other methods need only the record and not the patient.
 */
#include "gameplay/Mistake.h"

#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/RuleTest.h"

using Enums::STATUS;

namespace {

constexpr const char* kSeparator = ", ";

}  // namespace

Mistake Mistake::Of(const Character& patient, const std::vector<STATUS>& rules, bool sentHome) {
    Mistake mistake;
    mistake.name = patient.CharaName();
    mistake.sentHome = sentHome;
    // A wrong quarantine keeps the list empty, and Words, Icon and RuleWords all read empty as no
    // rule broken.
    if (sentHome) mistake.missed = RuleTest::Missed(patient.Status(), rules);
    mistake.celcius = patient.Celcius();
    return mistake;
}

std::string Mistake::Words() const {
    if (missed.empty()) return kNoneBroken;
    std::string words;
    for (STATUS rule : missed) {
        // The first rule gets no separator, since the text is still empty then.
        if (!words.empty()) words += kSeparator;
        words += Board::RuleText(rule);
        // The list only says "below 38°C"; the reading tells how far off the patient was.
        if (rule == STATUS::STAT_NOT_SICK_FEVER) words += " (" + Board::CelciusText(celcius) + ")";
    }
    return words;
}

STATUS Mistake::Icon() const {
    return missed.empty() ? STATUS::NONE : missed.front();
}

std::vector<std::string> Mistake::RuleWords() const {
    if (missed.empty()) return {kNoneBroken};
    std::vector<std::string> words;
    for (STATUS rule : missed)
        words.emplace_back(Board::RuleText(rule));
    return words;
}
