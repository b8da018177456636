/*
 * Turns what the board, the patient's figure and the result screen display back into values a bot
 * can reason with. RulesOnBoard recovers the rules from their text and Look gathers the patient's
 * visible signs into a Sight. Lacks turns those signs into unmet statuses, and MustQuarantine
 * checks them against the rules. Unset references read as empty text or as no sign, so a
 * half-built scene gives a plain answer.
 */
#include "harness/bots/PlayerEyes.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "content/ResourceManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/PatientPalette.h"
#include "gameplay/PatientSigns.h"
#include "gameplay/SetList.h"
#include "ui/UIResult.h"

using Enums::SICKNESS;
using Enums::SKINCOLOR;
using Enums::STATUS;

namespace {

constexpr const char* kHidden = "Hidden";

std::string TextOf(const engine::Ref<engine::Text>& ref) {
    const engine::Text* text = ref.get();
    return text ? text->text() : std::string();
}

// "38.2°C" → 38.2; nothing for "Hidden" or an empty read-out.
std::optional<float> Degrees(const std::string& text) {
    if (text.empty() || text == kHidden) return std::nullopt;
    // strtof stops at the unit, and an end pointer that has not moved means no number was there,
    // which tells a missing reading from a real zero.
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    return value;
}

// The fake card is known by the animator state that raises it; without an animator the card counts
// as genuine.
bool FakeCardUp(const Board& board) {
    const engine::Animator* animator = board.anim.get();
    return animator && animator->currentState() == "IDCardUpFake";
}

SICKNESS Acted(const Character& patient) {
    const engine::Animator* animator = patient.Anim();
    if (!animator) return SICKNESS::NONE;
    for (const auto& [sickness, status] : PatientSigns::kSymptoms)
        if (animator->currentState() == Character::SymptomState(sickness)) return sickness;
    return SICKNESS::NONE;
}

// Compares the body's first material with the palette's material for each listed skin; one that
// matches none of them counts as no discolouring.
SKINCOLOR SkinOf(const Character& patient) {
    const engine::MeshRenderer* body = patient.characterMesh.get();
    if (!body || body->materials.empty()) return SKINCOLOR::NONE;
    const ResourceManager* registry = ResourceManager::Instance();
    for (const auto& [skin, status] : PatientSigns::kSkins)
        if (body->materials[0] == PatientPalette::Skin(registry, skin)) return skin;
    return SKINCOLOR::NONE;
}

}  // namespace

std::vector<STATUS> PlayerEyes::RulesOnBoard(const Board& board) {
    std::vector<STATUS> rules;
    for (const auto& ref : board.setList) {
        const SetList* row = ref.get();
        const engine::Object* shown = row ? row->thisObj.get() : nullptr;
        if (!shown || !shown->activeSelf()) continue;
        std::string text = TextOf(row->infoText);
        // There is no reverse lookup, so each status is rendered to its rule text and compared
        // with the row. The upper bound is the last status tried: one numbered after it would not
        // be recognised.
        for (int i = 1; i <= int(STATUS::STAT_NOT_SICK_DIZZY); ++i)
            if (Board::RuleText(STATUS(i)) == text) rules.push_back(STATUS(i));
    }
    return rules;
}

PlayerEyes::Sight PlayerEyes::Look(const Board& board, const Character& patient) {
    Sight sight;
    const engine::Object* mask = patient.mask.get();
    sight.masked = mask && mask->activeSelf();
    sight.fakeCard = FakeCardUp(board);
    // Each card has its own temperature text, so the fake-card test has to come first.
    std::string written = TextOf(sight.fakeCard ? board.celciusFake : board.celcius);
    sight.temperatureHidden = written == kHidden;
    sight.celcius = Degrees(written);
    sight.symptom = Acted(patient);
    sight.skin = SkinOf(patient);
    return sight;
}

std::optional<float> PlayerEyes::Thermometer(const Board& board) {
    return Degrees(TextOf(board.celciusThermo));
}

// Statuses name what a rule demands, so a patient without a mask yields STAT_WEARING_MASK here.
std::vector<STATUS> PlayerEyes::Lacks(const Sight& sight) {
    std::vector<STATUS> lacks;
    if (!sight.masked) lacks.push_back(STATUS::STAT_WEARING_MASK);
    if (sight.fakeCard) lacks.push_back(STATUS::STAT_NOT_FAKE_ID);
    // Fever is judged by the colour the board gives the number, which keeps the threshold in Board
    // alone.
    if (sight.celcius && Board::CelciusColor(*sight.celcius) == Board::kFeverColor)
        lacks.push_back(STATUS::STAT_NOT_SICK_FEVER);
    for (const auto& [sickness, status] : PatientSigns::kSymptoms)
        if (sight.symptom == sickness) lacks.push_back(status);
    for (const auto& [skin, status] : PatientSigns::kSkins)
        if (sight.skin == skin) lacks.push_back(status);
    return lacks;
}

// One unmet status that a rule names is enough. A missing mask does not count when the rules ask
// for a genuine ID only, and an empty rule list quarantines nobody.
bool PlayerEyes::MustQuarantine(const Sight& sight, const std::vector<STATUS>& rules) {
    std::vector<STATUS> lacks = Lacks(sight);
    return std::any_of(rules.begin(), rules.end(), [&](STATUS rule) {
        return std::find(lacks.begin(), lacks.end(), rule) != lacks.end();
    });
}

// In "$1200/$1500" the first '$' is at 0 and "/$" at 5, so the numbers are parsed from offsets 1
// and 7, giving 1200 and 1500. If either mark or number is missing, the result is empty.
std::optional<std::pair<float, float>> PlayerEyes::Funding(const UIResult& screen) {
    std::string text = TextOf(screen.donateText);
    size_t funds = text.find('$');
    size_t price = funds == std::string::npos ? std::string::npos : text.find("/$", funds);
    if (price == std::string::npos) return std::nullopt;
    char* end = nullptr;
    float have = std::strtof(text.c_str() + funds + 1, &end);
    if (end == text.c_str() + funds + 1) return std::nullopt;
    float need = std::strtof(text.c_str() + price + 2, &end);
    if (end == text.c_str() + price + 2) return std::nullopt;
    return std::pair{have, need};
}
