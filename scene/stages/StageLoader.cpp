/*
 * Turns the text of a stage file into a StageData or into one error naming the field at fault.
 * Small readers each take one JSON value together with its field path and throw a Refusal at the
 * first thing wrong; Read catches it and fills the Result, so parsing stops at the first error.
 * Parse and ParseFormat share this path and differ in the limits flag, which turns on the checks
 * that concern the board and the queue. Stage and level are taken from the file name, before the
 * JSON is looked at.
 */
#include "scene/stages/StageLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/ui/Color.h"
#include "gameplay/Board.h"

namespace {

using Json = nlohmann::ordered_json;

// Plausible body temperatures; a value outside is a typo (3.7, 375) rather than a fever.
constexpr float kLowestCelcius = 25.0f;
// Both bounds are allowed values. The refusal text in Celcius spells them out as 25 and 45, so it
// has to change along with them.
constexpr float kHighestCelcius = 45.0f;
// Upper bound for hair, hats and glasses alike; with the rule in Accessories a list may hold 0 or
// 2 to 8 variants.
constexpr int kMostAccessories = 8;
// The photos come six to a face model, for four face models.
constexpr int kMostFaceModels = 4;

// Thrown inside the parser only, to unwind to Parse with the field that is wrong.
struct Refusal : std::runtime_error {
    // Joins field and problem into the text that Read puts after the file name, as in "1-4.json:
    // patients[2].celcius: missing".
    Refusal(const std::string& field, const std::string& problem)
        : std::runtime_error(field + ": " + problem) {}
    // Set on the way out of the patient it is about: any text, even a key at the top, can spell
    // "patients[3]", so the field alone does not tell.
    int patient = -1;
};

// Runs a check and marks a Refusal leaving it with the patient's line index. It passes on whatever
// the check returns, so it serves both Patient, which gives a value, and CheckFight, which gives
// none.
template <class Check>
auto AboutPatient(size_t line, Check&& check) {
    // The exception is caught by non-const reference and rethrown with a bare throw, so the same
    // object travels on with the index in it. JSON library exceptions are not caught here and
    // reach Read with no patient attached.
    try {
        return check();
    } catch (Refusal& refusal) {
        refusal.patient = int(line);
        throw;
    }
}

// The position of a name is the value of its enumerator: Patient casts the index found here to the
// enum, and SicknessName indexes with the enum. A new or moved SICKNESS member needs the same
// change here.
constexpr std::array<std::string_view, 6> kSicknessNames = {"NONE",         "IS_TREMBLE", "IS_COUGH",
                                                            "IS_CHESTHURT", "IS_DIZZY",   "IS_FEVER"};
// Same contract as the sickness names, for Enums::SKINCOLOR.
constexpr std::array<std::string_view, 5> kSkinNames = {"NONE", "SKIN_POX", "SKIN_GREEN", "SKIN_BLUE",
                                                        "SKIN_HEPATITIS"};

std::string Joined(std::initializer_list<std::string_view> names) {
    std::string out;
    for (std::string_view name : names)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// The caller must have made sure that this is an object. At the top level `where` is empty and the
// bare key is reported; inside a patient it becomes a path such as "patients[3].hatz".
void RefuseUnknownKeys(const Json& object, const std::string& where,
                       std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            throw Refusal(where.empty() ? key : where + "." + key,
                          "unknown field (known: " + Joined(known) + ")");
    }
}

// Returns a reference into the parsed document, so the result may not outlive it. A key set to
// null counts as present and is left to the caller's type check.
const Json& Required(const Json& object, const std::string& key, const std::string& field) {
    auto it = object.find(key);
    if (it == object.end()) throw Refusal(field, "missing");
    return *it;
}

// The fallback covers an absent key only; null, 0 or "true" are refused, not converted.
bool Flag(const Json& object, const std::string& key, const std::string& field, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) throw Refusal(field, "expected true or false");
    return it->get<bool>();
}

// The fallback is returned without a range check. Patient uses this for charaFight: the range
// starts at 0 while the fallback is -1, so -1 can only mean that the key was absent.
int Count(const Json& object, const std::string& key, const std::string& field, int fallback, int low,
          int high) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer()) throw Refusal(field, "expected a whole number");
    // Compared at 64 bits before it is narrowed. Cut to an int first, 4294967297 would turn into 1
    // and pass.
    auto value = it->get<int64_t>();
    if (value < low || value > high)
        throw Refusal(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return int(value);
}

// Gives the position of the name in the table. A value that is no string and a name that is not in
// the table end in the same refusal, which lists the names allowed; the comparison is
// case-sensitive.
template <size_t N>
int NameIndex(const Json& value, const std::array<std::string_view, N>& names, const std::string& field) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (size_t i = 0; i < N; ++i)
            if (names[i] == text) return int(i);
    }
    std::string known;
    for (std::string_view name : names)
        known += (known.empty() ? "" : ", ") + std::string(name);
    throw Refusal(field, "expected one of " + known);
}

// Walks the enumeration from 0 up to STAT_NOT_SICK_DIZZY, comparing with Enums::Name. The values
// must be contiguous, and a status placed after that member is not recognised until the bound
// moves.
Enums::STATUS Status(const Json& value, const std::string& field) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (int i = 0; i <= int(Enums::STATUS::STAT_NOT_SICK_DIZZY); ++i)
            if (Enums::Name(Enums::STATUS(i)) == text) return Enums::STATUS(i);
    }
    throw Refusal(field, "expected a STATUS name such as \"STAT_WEARING_MASK\"");
}

// An empty list is accepted. Each element is read under its own path, so a bad third rule is
// reported as "rules[2]".
std::vector<Enums::STATUS> StatusList(const Json& value, const std::string& field) {
    if (!value.is_array()) throw Refusal(field, "expected a list of STATUS names");
    std::vector<Enums::STATUS> out;
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(Status(value[i], field + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<Enums::STATUS> Rules(const Json& root, bool limits) {
    std::vector<Enums::STATUS> rules = StatusList(Required(root, "rules", "rules"), "rules");
    if (!limits) return rules;
    if (int(rules.size()) > Board::kRuleRows)
        throw Refusal("rules", "the board has " + std::to_string(Board::kRuleRows) + " rows, got " +
                                   std::to_string(rules.size()));
    // NONE is tested first and so never enters the set, which means it may occur more than once
    // here. For a list A, B, A the second A is the one refused, as "rules[2]".
    std::set<Enums::STATUS> seen;
    for (size_t i = 0; i < rules.size(); ++i) {
        // A repeated rule could never be met: the verdict counts matches against the rule count.
        if (rules[i] != Enums::STATUS::NONE && !seen.insert(rules[i]).second)
            throw Refusal("rules[" + std::to_string(i) + "]",
                          "repeats " + std::string(Enums::Name(rules[i])));
    }
    return rules;
}

// The order of the names is kept, and it matters: the stage validator compares all three, in
// order, with the layers of a song. Whether the clips exist is not looked at here.
std::array<std::string, 3> Beats(const Json& root) {
    const Json& beats = Required(root, "beats", "beats");
    if (!beats.is_array() || beats.size() != 3) throw Refusal("beats", "expected a list of three clip names");
    std::array<std::string, 3> out;
    for (size_t i = 0; i < 3; ++i) {
        if (!beats[i].is_string() || beats[i].get_ref<const std::string&>().empty())
            throw Refusal("beats[" + std::to_string(i) + "]", "expected a clip name");
        out[i] = beats[i].get<std::string>();
    }
    return out;
}

glm::vec3 Vector3(const Json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
        throw Refusal(field, "expected [x, y, z]");
    // A number such as 1e39 is valid JSON but does not fit a float, hence the check for finite
    // values after the conversion.
    glm::vec3 vector{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    if (!std::isfinite(vector.x) || !std::isfinite(vector.y) || !std::isfinite(vector.z))
        throw Refusal(field, "a coordinate is too large");
    return vector;
}

std::optional<ConfettiData> Confetti(const Json& root) {
    auto it = root.find("confetti");
    // An absent key and null both mean no confetti. An empty object is different: it gives a
    // ConfettiData with the default position and no colours.
    if (it == root.end() || it->is_null()) return std::nullopt;
    if (!it->is_object()) throw Refusal("confetti", "expected an object or null");
    RefuseUnknownKeys(*it, "confetti", {"position", "colors"});
    ConfettiData confetti;
    // The contains test is required, not just tidy: on a const object the library's operator[]
    // demands that the key exists.
    if (it->contains("position")) confetti.position = Vector3((*it)["position"], "confetti.position");
    if (it->contains("colors")) {
        const Json& colors = (*it)["colors"];
        if (!colors.is_array()) throw Refusal("confetti.colors", "expected a list of \"#rrggbb\" colours");
        for (size_t i = 0; i < colors.size(); ++i) {
            // Stays empty both for an element that is no string and for text that FromHex turns
            // down, so one refusal covers the two cases.
            std::optional<engine::Color> color;
            if (colors[i].is_string()) color = engine::Color::FromHex(colors[i].get<std::string>());
            if (!color) throw Refusal("confetti.colors[" + std::to_string(i) + "]", "expected \"#rrggbb\"");
            confetti.colors.push_back(color->vec4());
        }
    }
    return confetti;
}

float Celcius(const Json& patient, const std::string& field) {
    const Json& value = Required(patient, "celcius", field);
    if (!value.is_number()) throw Refusal(field, "expected a number of degrees");
    float celcius = value.get<float>();
    if (!std::isfinite(celcius) || celcius < kLowestCelcius || celcius > kHighestCelcius)
        throw Refusal(field, "must be from 25 to 45 degrees");
    return celcius;
}

void Accessories(const Json& patient, const std::string& where, PatientData& out) {
    // Index 0 of each list is never worn and a hat always comes with hair[1], so a list is either
    // empty or holds two or more; hair without at least two hats would reach for a hat that is not there.
    auto counted = [&](const char* key, int fallback) {
        // The fallbacks are the defaults of PatientData, passed in by the caller, so an absent key
        // keeps the value that struct declares.
        int n = Count(patient, key, where + "." + key, fallback, 0, kMostAccessories);
        if (n == 1) throw Refusal(where + "." + key, "must be 0 or at least 2 (variant 0 is never worn)");
        return n;
    };
    out.hair = counted("hair", out.hair);
    out.hats = counted("hats", out.hats);
    out.glasses = counted("glasses", out.glasses);
    // A count of 1 is already refused, so fewer than 2 hats means none. The absent keys count too:
    // "hats": 0 on its own is refused because hair stays at its default of 8, while "hair": 0 with
    // "hats": 0 passes.
    if (out.hair > 0 && out.hats < 2) throw Refusal(where + ".hats", "hair needs at least 2 hats beside it");
}

PatientData Patient(const Json& patient, const std::string& where) {
    if (!patient.is_object()) throw Refusal(where, "expected an object");
    // A new patient field has to be named here as well as read below, or files that use it are
    // refused.
    RefuseUnknownKeys(
        patient, where,
        {"status", "celcius", "hideCelcius", "isSick", "sickness", "skinColor", "wantEscape", "wantBribe",
         "wantFight", "charaFight", "isMale", "noChar", "hair", "hats", "glasses", "randomize"});
    // Most fallbacks below are written out as literals that repeat the defaults in PatientData;
    // change both together. The accessories take theirs from the struct.
    PatientData out;
    out.status = StatusList(Required(patient, "status", where + ".status"), where + ".status");
    out.celcius = Celcius(patient, where + ".celcius");
    out.hideCelcius = Flag(patient, "hideCelcius", where + ".hideCelcius", false);
    out.isSick = Flag(patient, "isSick", where + ".isSick", false);
    // NameIndex has already limited the index to the table, so the cast cannot produce a value
    // outside the named members.
    if (patient.contains("sickness"))
        out.sickness = Enums::SICKNESS(NameIndex(patient["sickness"], kSicknessNames, where + ".sickness"));
    if (patient.contains("skinColor"))
        out.skinColor = Enums::SKINCOLOR(NameIndex(patient["skinColor"], kSkinNames, where + ".skinColor"));
    out.wantEscape = Flag(patient, "wantEscape", where + ".wantEscape", false);
    out.wantBribe = Flag(patient, "wantBribe", where + ".wantBribe", false);
    out.wantFight = Flag(patient, "wantFight", where + ".wantFight", false);
    out.charaFight =
        Count(patient, "charaFight", where + ".charaFight", -1, 0, StageLoader::kMaxPatients - 1);
    out.isMale = Flag(patient, "isMale", where + ".isMale", true);
    out.noChar = Count(patient, "noChar", where + ".noChar", 0, 0, kMostFaceModels - 1);
    Accessories(patient, where, out);
    out.randomize = Flag(patient, "randomize", where + ".randomize", true);
    return out;
}

// The fight takes the opponent as the next patient in line: the queue skips exactly one place after
// it, so any other pairing would leave one fighter standing in the line.
void CheckFight(const std::vector<PatientData>& patients, size_t i) {
    const PatientData& patient = patients[i];
    std::string where = "patients[" + std::to_string(i) + "]";
    // An absent charaFight is -1, so any value from 0 up was written in the file and makes no
    // sense without a fight.
    if (!patient.wantFight) {
        if (patient.charaFight >= 0) throw Refusal(where + ".charaFight", "set without wantFight");
        return;
    }
    if (i == 0)
        throw Refusal(where + ".wantFight", "the first patient starts at the spot and never steps up");
    if (i + 1 >= patients.size()) throw Refusal(where + ".wantFight", "no patient behind to fight");
    // Patient 2 must name 3. A fighter with no charaFight at all still holds -1 and is refused
    // here too.
    if (patient.charaFight != int(i + 1))
        throw Refusal(where + ".charaFight",
                      "must be " + std::to_string(i + 1) + ", the patient right behind");
}

std::vector<PatientData> Patients(const Json& root, bool limits) {
    const Json& list = Required(root, "patients", "patients");
    if (!list.is_array()) throw Refusal("patients", "expected a list");
    if (limits && list.empty()) throw Refusal("patients", "a stage needs at least one patient");
    // This cap holds with and without limits, so the validator sees an overlong queue as a format
    // error. It also matches the range of charaFight, whose highest value is kMaxPatients - 1.
    if (list.size() > size_t(StageLoader::kMaxPatients))
        throw Refusal("patients", "at most " + std::to_string(StageLoader::kMaxPatients));
    std::vector<PatientData> patients;
    for (size_t i = 0; i < list.size(); ++i)
        patients.push_back(
            AboutPatient(i, [&] { return Patient(list[i], "patients[" + std::to_string(i) + "]"); }));
    if (!limits) return patients;
    // A second pass, since a fight is judged against the length of the finished line. It also
    // means that a malformed patient anywhere is reported before any wrong pairing.
    for (size_t i = 0; i < patients.size(); ++i)
        AboutPatient(i, [&] { CheckFight(patients, i); });
    return patients;
}

// Accepts plain digits only. from_chars fails on empty text, a leading plus, a space or a number
// too big for an int; stopping early catches "12a". A leading zero is refused so that "01-4" and
// "1-4" cannot name the same stage.
std::optional<int> PositiveNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || text.starts_with('0'))
        return std::nullopt;
    return value;
}

}  // namespace

// The view points at a string literal and stays valid for good. A value beyond the table gives an
// empty view.
std::string_view StageLoader::SicknessName(Enums::SICKNESS sickness) {
    auto index = size_t(sickness);
    return index < kSicknessNames.size() ? kSicknessNames[index] : std::string_view();
}

std::string_view StageLoader::SkinName(Enums::SKINCOLOR skin) {
    auto index = size_t(skin);
    return index < kSkinNames.size() ? kSkinNames[index] : std::string_view();
}

// Takes a bare name or a path with forward slashes: "stages/1-4.json" is cut to "1-4.json", then
// "1-4", then split at the first dash into 1 and 4. "1-4-2.json" fails because "4-2" is not a
// number.
std::optional<std::pair<int, int>> StageLoader::StageAndLevel(std::string_view fileName) {
    size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    if (!fileName.ends_with(".json")) return std::nullopt;
    fileName.remove_suffix(5);
    size_t dash = fileName.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto stage = PositiveNumber(fileName.substr(0, dash));
    auto level = PositiveNumber(fileName.substr(dash + 1));
    if (!stage || !level) return std::nullopt;
    return std::pair{*stage, *level};
}

StageLoader::Result StageLoader::Parse(std::string_view text, std::string_view fileName) {
    return Read(text, fileName, true);
}

StageLoader::Result StageLoader::ParseFormat(std::string_view text, std::string_view fileName) {
    return Read(text, fileName, false);
}

// Exactly one of stage and error is filled in the Result. The stage is built in a local and moved
// over only after the last reader has succeeded, so a refusal halfway never leaves a partial stage
// behind.
StageLoader::Result StageLoader::Read(std::string_view text, std::string_view fileName, bool limits) {
    Result result;
    std::string file(fileName);
    auto numbers = StageAndLevel(fileName);
    if (!numbers) {
        result.error = file + ": file name: expected \"<stage>-<level>.json\"";
        return result;
    }
    auto document = engine::ParseJson(text);
    if (!document || !document->is_object()) {
        result.error = file + ": document: not a JSON object";
        return result;
    }
    try {
        const Json& root = *document;
        RefuseUnknownKeys(root, "", {"rules", "beats", "confetti", "patients"});
        StageData stage;
        stage.stage = numbers->first;
        stage.level = numbers->second;
        // The order of these calls decides which error is reported when a file has several:
        // unknown top-level keys, then rules, beats, confetti and patients.
        stage.rules = Rules(root, limits);
        stage.beats = Beats(root);
        stage.confetti = Confetti(root);
        stage.patients = Patients(root, limits);
        result.stage = std::move(stage);
    } catch (const Refusal& refusal) {
        // The index was set by AboutPatient on the way out; for a fault in the stage as a whole it
        // is still -1.
        result.error = file + ": " + refusal.what();
        result.patient = refusal.patient;
    } catch (const Json::exception& problem) {
        // A number that does not fit its field, or the like: still this file's fault, not the game's.
        result.error = file + ": document: " + problem.what();
    }
    return result;
}
