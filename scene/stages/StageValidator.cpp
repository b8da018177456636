/*
 * Checks stages against content rules and collects every breach as a StageFinding instead of
 * stopping at the first. CheckFolder reads the files and passes each text to CheckText, which
 * parses it without the loader's limits and hands a readable stage to CheckStage. There the checks
 * for rules, beats, single patients, fights and the queue plan all write into one Report, whose
 * findings are sorted by patient at the end. A text that does not parse gives a single "format"
 * finding, and the other rules are not tried on it.
 */
#include "scene/stages/StageValidator.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "core/Const.h"
#include "gameplay/Board.h"
#include "gameplay/PatientSigns.h"
#include "scene/art/BeatComposer.h"
#include "scene/stages/QueuePlan.h"
#include "scene/stages/StageLoader.h"

using Enums::SICKNESS;
using Enums::STATUS;

namespace {

using Role = QueuePlan::Role;

// A share of correct verdicts from which the stage gives three stars.
constexpr double kThreeStarShare = 75.0;

// Collects the findings of one stage and stamps each with the file name, so the checks need not
// know which file they work on.
class Report {
  public:
    explicit Report(std::string_view file) : file_(file) {}

    // A patient of -1 stands for the stage as a whole. The rule is an id from
    // StageValidator::Rules; nothing ties the two together, so a new id has to be added there by
    // hand.
    void Add(int patient, const char* rule, std::string detail) {
        findings_.push_back(StageFinding{file_, patient, rule, std::move(detail)});
    }
    // Moves the list out, so it is called once, after the last check.
    std::vector<StageFinding> Take() { return std::move(findings_); }

  private:
    std::string file_;
    std::vector<StageFinding> findings_;
};

std::string StatusName(STATUS status) {
    return std::string(Enums::Name(status));
}

bool Has(const PatientData& patient, STATUS status) {
    return std::find(patient.status.begin(), patient.status.end(), status) != patient.status.end();
}

// Asks the board for the colour it would show, so the validator and the board share one fever
// threshold and cannot drift apart.
bool HasFever(const PatientData& patient) {
    return Board::CelciusColor(patient.celcius) == Board::kFeverColor;
}

std::string Degrees(float celcius) {
    return Board::CelciusText(celcius);
}

// Repeats the loader's limits on the rules, but reports each breach and goes on. Parse would have
// refused such a stage at the first one; ParseFormat lets it through to here.
void CheckRules(const StageData& stage, Report& report) {
    if (int(stage.rules.size()) > Board::kRuleRows)
        report.Add(-1, "rules-fit-board",
                   std::to_string(stage.rules.size()) + " rules, but the board has " +
                       std::to_string(Board::kRuleRows) + " rows");
    std::set<STATUS> seen;
    for (size_t i = 0; i < stage.rules.size(); ++i) {
        STATUS rule = stage.rules[i];
        // NONE is reported on its own and kept out of the set, so two NONE entries give two
        // "rule-none" findings and no "rule-once".
        if (rule == STATUS::NONE) {
            report.Add(-1, "rule-none",
                       "rules[" + std::to_string(i) + "] is NONE, which no patient carries: everyone " +
                           "would have to be quarantined");
        } else if (!seen.insert(rule).second) {
            report.Add(-1, "rule-once",
                       "rules[" + std::to_string(i) + "] repeats " + StatusName(rule) +
                           ", which no patient could ever meet");
        }
    }
}

// One song must match in all three layers and in order. The right clips in another order, or
// layers mixed from two songs, are reported.
void CheckBeats(const StageData& stage, Report& report) {
    for (const BeatComposer::Song& song : BeatComposer::Songs())
        if (BeatComposer::LayerNames(song) == stage.beats) return;
    report.Add(-1, "beats-one-song",
               "\"" + stage.beats[0] + "\", \"" + stage.beats[1] + "\", \"" + stage.beats[2] +
                   "\" are not the drums, bass and lead of one song");
}

void CheckStatusList(const PatientData& patient, int line, Report& report) {
    // Each copy after the first gives its own finding, so a status listed three times is reported
    // twice.
    std::set<STATUS> seen;
    for (STATUS status : patient.status) {
        if (status == STATUS::NONE)
            report.Add(line, "status-none", "NONE in the status list");
        else if (!seen.insert(status).second)
            report.Add(
                line, "status-once",
                StatusName(status) + " is listed twice, which counts as two matches and fails the rule");
    }
}

// The status says that the patient has no fever, so exactly one of the two must hold. At 38.5 with
// the status listed the first test reports; at 36.6 without it the second does; the other two
// combinations pass.
void CheckFever(const PatientData& patient, int line, Report& report) {
    bool listed = Has(patient, STATUS::STAT_NOT_SICK_FEVER);
    if (HasFever(patient) && listed)
        report.Add(line, "fever-matches-temperature",
                   Degrees(patient.celcius) + " is a fever, but STAT_NOT_SICK_FEVER is listed");
    if (!HasFever(patient) && !listed)
        report.Add(line, "fever-matches-temperature",
                   "STAT_NOT_SICK_FEVER is missing, but " + Degrees(patient.celcius) + " is no fever");
}

// Each entry of kSymptoms pairs a symptom with the status that says the patient does not have it.
// Acted and listed must therefore differ for every entry; when they are equal, the finding says
// which of the two is wrong.
void CheckSickness(const PatientData& patient, int line, Report& report) {
    std::vector<std::string> missing;
    for (const auto& [sickness, status] : PatientSigns::kSymptoms) {
        bool acted = patient.sickness == sickness;
        bool listed = Has(patient, status);
        // Gathered whether or not the symptom is acted. If IS_COUGH is acted, and both its status
        // and the one for IS_DIZZY are missing, the loop reports the dizziness and the count below
        // adds "one-sickness" naming both. With three missing, only the first two are named.
        if (!listed) missing.push_back(StatusName(status));
        std::string symptom(StageLoader::SicknessName(sickness));
        if (acted && listed)
            report.Add(line, "sickness-matches-status",
                       symptom + " is acted, but " + StatusName(status) + " is listed");
        if (!acted && !listed)
            report.Add(line, "sickness-matches-status",
                       StatusName(status) + " is missing, but the patient acts " +
                           std::string(StageLoader::SicknessName(patient.sickness)) + ", not " + symptom);
    }
    if (missing.size() > 1)
        report.Add(line, "one-sickness",
                   "a patient acts one symptom, but " + missing[0] + " and " + missing[1] + " are missing");
    // A fever has to agree with the temperature as well: IS_FEVER at 36.6 is reported even when
    // the status list is in order.
    if (patient.sickness == SICKNESS::IS_FEVER && !HasFever(patient))
        report.Add(line, "sickness-matches-status",
                   "IS_FEVER is acted, but " + Degrees(patient.celcius) + " is no fever");
}

void CheckSickLook(const PatientData& patient, int line, Report& report) {
    if (patient.sickness != SICKNESS::NONE && !patient.isSick)
        report.Add(line, "sickness-acted",
                   std::string(StageLoader::SicknessName(patient.sickness)) +
                       " is never acted out: isSick is false");
    // A fever alone is reason enough for isSick, so 38.5 with no symptom passes. A fever without
    // isSick is not reported here.
    if (patient.isSick && patient.sickness == SICKNESS::NONE && !HasFever(patient))
        report.Add(line, "sickness-acted", "looks sick with no symptom and " + Degrees(patient.celcius));
}

// Works like the symptom check, on the pairs in kSkins: for every entry the skin is either shown
// or its status is listed, never both and never neither.
void CheckSkin(const PatientData& patient, int line, Report& report) {
    std::vector<std::string> missing;
    for (const auto& [skin, status] : PatientSigns::kSkins) {
        bool shown = patient.skinColor == skin;
        bool listed = Has(patient, status);
        // Counts the shown skin's status too, so one missing status is the normal case for a
        // coloured skin and only a second one is a breach.
        if (!listed) missing.push_back(StatusName(status));
        std::string colour(StageLoader::SkinName(skin));
        if (shown && listed)
            report.Add(line, "skin-matches-status",
                       colour + " is shown, but " + StatusName(status) + " is listed");
        if (!shown && !listed)
            report.Add(line, "skin-matches-status",
                       StatusName(status) + " is missing, but the skin is " +
                           std::string(StageLoader::SkinName(patient.skinColor)));
    }
    if (missing.size() > 1)
        report.Add(line, "one-skin",
                   "a patient shows one skin, but " + missing[0] + " and " + missing[1] + " are missing");
}

// Applies the pairing rules of the loader's CheckFight, but reports all breaches for all patients,
// and adds the rule about the last two places.
void CheckFights(const std::vector<PatientData>& patients, Report& report) {
    const int n = int(patients.size());
    for (int i = 0; i < n; ++i) {
        const PatientData& patient = patients[size_t(i)];
        if (!patient.wantFight) {
            if (patient.charaFight >= 0)
                report.Add(i, "opponent-next",
                           "charaFight " + std::to_string(patient.charaFight) + " is set without wantFight");
            continue;
        }
        // There is no continue here, so the later tests still run: a lone patient who wants to
        // fight is both first and last and gets two findings.
        if (i == 0)
            report.Add(i, "fighter-not-first", "the first patient starts at the spot and never steps up");
        if (i == n - 1) {
            // The tests below speak of the patient at i + 1, who does not exist for the last in
            // line, hence the continue.
            report.Add(i, "fighter-not-last", "nobody stands behind to fight");
            continue;
        }
        if (patient.charaFight != i + 1)
            report.Add(i, "opponent-next",
                       "charaFight is " + std::to_string(patient.charaFight) + ", must be " +
                           std::to_string(i + 1) + ", the patient right behind");
        // With five patients, a fighter at index 3 would take 3 and 4, the last two, while one at
        // index 2 leaves patient 4 to walk off. In a line of two, a fighter at index 0 is reported
        // here as well as for being first.
        if (i == n - 2)
            report.Add(i, "fighters-not-last-two",
                       "the fight takes patients " + std::to_string(i) + " and " + std::to_string(i + 1) +
                           ", the last two, and no walk-off would be left to end the stage");
    }
}

// Compares what each patient wants with the role QueuePlan gives them, since a wish such as
// wantEscape only comes true if the line in front allows it. The roles are indexed like the
// patients, one for each.
void CheckPlan(const std::vector<PatientData>& patients, Report& report) {
    std::vector<Role> roles = QueuePlan::Of(patients);
    for (size_t i = 0; i < patients.size(); ++i) {
        const PatientData& patient = patients[i];
        const int line = int(i);
        const std::string role(QueuePlan::Name(roles[i]));
        // Index 0 is dealt with first, so the branch below can read roles[i - 1].
        if (patient.wantEscape && i == 0) {
            report.Add(line, "runner-not-first", "the first patient starts at the spot and cannot run");
        } else if (patient.wantEscape && roles[i] != Role::Runner) {
            // Says why nobody sets the runner off. Patient 1 stands behind the first patient, who
            // is never called up, so the text differs; further back it names the patient in front
            // and their role.
            std::string why = i == 1
                                  ? "the first patient, in front, starts at the spot without being called up"
                                  : "patient " + std::to_string(i - 1) + " in front is never called up (" +
                                        std::string(QueuePlan::Name(roles[i - 1])) + ")";
            report.Add(line, "runner-runs", "never runs: " + why + "; plays as " + role);
        }
        // Index 0 is left out because CheckFights has already reported a fighter there.
        if (patient.wantFight && i > 0 && roles[i] != Role::Fighter)
            report.Add(line, "fighter-fights", "never starts the fight: plays as " + role);
        // The three briber tests are independent, so one briber can collect several findings. The
        // last asks for the role behind, not for wantEscape: a would-be runner who never runs does
        // no harm to the offer.
        if (patient.wantBribe && roles[i] != Role::Inspected)
            report.Add(line, "briber-reaches-spot",
                       "never reaches the spot to offer the bribe: plays as " + role);
        if (patient.wantBribe && i == 0)
            report.Add(line, "briber-not-first",
                       "the first patient starts at the spot and never walks up to make the offer");
        if (patient.wantBribe && i + 1 < patients.size() && roles[i + 1] == Role::Runner)
            report.Add(line, "briber-not-before-runner",
                       "patient " + std::to_string(i + 1) +
                           " behind runs as this one steps up, and the offer would wait out the chase");
    }
    // Keeps the share below from dividing by zero; CheckStage reports the empty queue itself.
    if (patients.empty()) return;
    int best = QueuePlan::MostCorrect(roles);
    // Exactly 75 is enough: 3 of 4 passes, while 5 of 7 is about 71.4 and is reported.
    double share = double(best) / double(patients.size()) * 100.0;
    if (share < kThreeStarShare)
        report.Add(-1, "three-stars-reachable",
                   "at best " + std::to_string(best) + " of " + std::to_string(patients.size()) +
                       " are counted correct (fighters never are), short of three stars");
}

void CheckPatient(const PatientData& patient, int line, Report& report) {
    CheckStatusList(patient, line, report);
    CheckFever(patient, line, report);
    CheckSickness(patient, line, report);
    CheckSickLook(patient, line, report);
    CheckSkin(patient, line, report);
}

// Binary mode keeps the bytes as they stand on every platform. Nothing is returned only when the
// file cannot be opened; an empty file gives an empty string, which CheckText then reports as a
// format error.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Gives a line such as "1-4.json: patient 3: opponent-next: ...". The number is the index in line,
// counted from 0, and the part is left out for findings about the whole stage.
std::string StageFinding::Text() const {
    std::string out = file;
    if (patient >= 0) out += ": patient " + std::to_string(patient);
    return out + ": " + rule + ": " + detail;
}

// The list is built once, on the first call, and the reference stays valid. The descriptions
// repeat limits that live elsewhere, such as the 4 board rows, 37.9 degrees, 75 % and 30 levels,
// so a change to one of those needs a change here.
const std::vector<StageValidator::Rule>& StageValidator::Rules() {
    static const std::vector<Rule> rules = {
        {"format", "the file reads as a stage (fields, names and value ranges)"},
        {"at-least-one-patient", "the queue holds at least one patient"},
        {"rules-fit-board", "at most as many rules as the board has rows (4)"},
        {"rule-none", "no NONE among the rules"},
        {"rule-once", "no rule listed twice"},
        {"beats-one-song", "the three beats are the drums, bass and lead of one song"},
        {"status-none", "no NONE in a status list"},
        {"status-once", "no status listed twice"},
        {"fever-matches-temperature", "a temperature above 37.9 exactly when STAT_NOT_SICK_FEVER is missing"},
        {"sickness-matches-status",
         "the symptom acted is the one whose status is missing; IS_FEVER only with a fever"},
        {"one-sickness", "at most one of tremble, cough, chest pain and dizziness per patient"},
        {"sickness-acted", "a symptom comes with isSick, and isSick with a symptom or a fever"},
        {"skin-matches-status", "the skin shown is the one whose status is missing"},
        {"one-skin", "at most one of pox, green, blue and yellow skin per patient"},
        {"fighter-not-first", "the first patient never fights (they start at the spot)"},
        {"fighter-not-last", "a fighter is never last in line"},
        {"opponent-next", "a fighter's opponent is the patient right behind; no opponent without a fight"},
        {"fighters-not-last-two", "the two fighters are never the last two in line"},
        {"runner-not-first", "the first patient never runs"},
        {"runner-runs", "a runner stands right behind a patient who is called up, so they do run"},
        {"fighter-fights", "a fighter is called up, so the fight does start"},
        {"briber-reaches-spot", "a briber reaches the inspection spot"},
        {"briber-not-first", "the first patient never bribes (they start at the spot)"},
        {"briber-not-before-runner", "a briber never stands right in front of a runner"},
        {"three-stars-reachable", "faultless play gets three stars (75 % correct; fighters never count)"},
        {"stage-set", "the folder holds exactly the stages 1-1 to 1-30"},
    };
    return rules;
}

std::vector<StageFinding> StageValidator::CheckText(std::string_view text, std::string_view fileName) {
    StageLoader::Result read = StageLoader::ParseFormat(text, fileName);
    if (read.stage) return CheckStage(*read.stage, fileName);
    std::string prefix = std::string(fileName) + ": ";
    // The loader puts the file name in front of its error, and StageFinding::Text does so again.
    // Cutting it off turns "1-4.json: beats: missing" into "beats: missing", so the name is
    // printed once.
    std::string detail = read.error.starts_with(prefix) ? read.error.substr(prefix.size()) : read.error;
    return {StageFinding{std::string(fileName), read.patient, "format", detail}};
}

std::vector<StageFinding> StageValidator::CheckStage(const StageData& stage, std::string_view fileName) {
    Report report(fileName);
    if (stage.patients.empty()) report.Add(-1, "at-least-one-patient", "the queue is empty");
    CheckRules(stage, report);
    CheckBeats(stage, report);
    for (size_t i = 0; i < stage.patients.size(); ++i)
        CheckPatient(stage.patients[i], int(i), report);
    CheckFights(stage.patients, report);
    CheckPlan(stage.patients, report);
    std::vector<StageFinding> findings = report.Take();
    // Findings about the whole stage carry -1 and come first, then the patients in line order. The
    // sort must be stable to keep each patient's findings in the order the checks ran.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const StageFinding& a, const StageFinding& b) { return a.patient < b.patient; });
    return findings;
}

std::vector<StageFinding> StageValidator::CheckFolder(const std::filesystem::path& folder) {
    std::vector<StageFinding> findings;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (error) return {StageFinding{folder.string(), -1, "stage-set", "cannot read the folder"}};
    // Sorted as text for a repeatable report, so the findings of "1-10.json" come before those of
    // "1-2.json".
    std::sort(files.begin(), files.end());

    std::set<int> levels;
    for (const auto& path : files) {
        std::string name = path.filename().string();
        auto numbers = StageLoader::StageAndLevel(name);
        // Only levels of stage 1 within range count towards the set. Another stage, such as
        // "2-1.json", is reported but still has its content checked. A name that gives no numbers
        // gets no finding here, because CheckText refuses it as a format error.
        if (numbers && numbers->first == 1 && numbers->second <= Const::TOTAL_STAGE)
            levels.insert(numbers->second);
        else if (numbers)
            findings.push_back(
                {name, -1, "stage-set", "not one of the stages 1-1 to 1-30; the game never loads it"});
        auto text = ReadFile(path);
        if (!text) {
            // The level was noted above, so a file that exists but cannot be opened is not
            // reported as missing as well.
            findings.push_back({name, -1, "format", "cannot be read"});
            continue;
        }
        for (StageFinding& finding : CheckText(*text, name))
            findings.push_back(std::move(finding));
    }
    // Runs after all files are seen, so the gaps stand at the end of the report, in numeric order.
    for (int level = 1; level <= Const::TOTAL_STAGE; ++level)
        if (!levels.count(level))
            findings.push_back({"1-" + std::to_string(level) + ".json", -1, "stage-set", "missing"});
    return findings;
}
