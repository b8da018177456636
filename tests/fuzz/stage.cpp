// Stage files are assets anyone may edit: any bytes read as a stage within the board's and the
// queue's limits, or as an error that names the file. The lenient read the validator uses agrees with
// the strict one wherever the strict one succeeds, a stage written back out reads the same again, and
// a lenient read the validator finds nothing wrong with also passes the strict read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/platform/Json.h"
#include "engine/ui/Color.h"
#include "gameplay/Board.h"
#include "scene/stages/StageLoader.h"
#include "scene/stages/StageValidator.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFile = "2-7.json";

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

Json StatusNames(const std::vector<Enums::STATUS>& list) {
    Json names = Json::array();
    for (Enums::STATUS status : list)
        names.push_back(std::string(Enums::Name(status)));
    return names;
}

// Every field spelt out, so two stages are the same exactly when their texts are.
std::string Written(const StageData& stage) {
    Json root = Json::object();
    root["rules"] = StatusNames(stage.rules);
    root["beats"] = stage.beats;
    if (stage.confetti) {
        Json colors = Json::array();
        for (const glm::vec4& color : stage.confetti->colors)
            colors.push_back(engine::Color(color).ToHex());
        const glm::vec3& at = stage.confetti->position;
        root["confetti"] = {{"position", {at.x, at.y, at.z}}, {"colors", colors}};
    } else {
        root["confetti"] = nullptr;
    }
    Json patients = Json::array();
    for (const PatientData& p : stage.patients) {
        Json patient = {{"status", StatusNames(p.status)},
                        {"celcius", p.celcius},
                        {"hideCelcius", p.hideCelcius},
                        {"isSick", p.isSick},
                        {"sickness", std::string(StageLoader::SicknessName(p.sickness))},
                        {"skinColor", std::string(StageLoader::SkinName(p.skinColor))},
                        {"wantEscape", p.wantEscape},
                        {"wantBribe", p.wantBribe},
                        {"wantFight", p.wantFight},
                        {"isMale", p.isMale},
                        {"noChar", p.noChar},
                        {"hair", p.hair},
                        {"hats", p.hats},
                        {"glasses", p.glasses},
                        {"randomize", p.randomize}};
        if (p.charaFight >= 0) patient["charaFight"] = p.charaFight;
        patients.push_back(std::move(patient));
    }
    root["patients"] = std::move(patients);
    return engine::DumpJson(root);
}

bool AccessoryCount(int n) {
    return n == 0 || (n >= 2 && n <= 8);
}

void CheckFields(const StageData& stage) {
    Expect(stage.stage == 2 && stage.level == 7);
    Expect(stage.patients.size() <= size_t(StageLoader::kMaxPatients));
    for (const std::string& beat : stage.beats)
        Expect(!beat.empty());
    for (const PatientData& p : stage.patients) {
        Expect(std::isfinite(p.celcius) && p.celcius >= 25.0f && p.celcius <= 45.0f);
        Expect(!StageLoader::SicknessName(p.sickness).empty() && !StageLoader::SkinName(p.skinColor).empty());
        Expect(p.noChar >= 0 && p.noChar < 4);
        Expect(AccessoryCount(p.hair) && AccessoryCount(p.hats) && AccessoryCount(p.glasses));
        Expect(p.hair == 0 || p.hats >= 2);
        Expect(p.charaFight >= -1 && p.charaFight < StageLoader::kMaxPatients);
    }
}

// What the strict read promises the level controller on top of the fields.
void CheckLimits(const StageData& stage) {
    Expect(!stage.patients.empty());
    Expect(stage.rules.size() <= size_t(Board::kRuleRows));
    std::set<Enums::STATUS> seen;
    for (Enums::STATUS rule : stage.rules)
        Expect(rule == Enums::STATUS::NONE || seen.insert(rule).second);
    const size_t n = stage.patients.size();
    for (size_t i = 0; i < n; ++i) {
        const PatientData& p = stage.patients[i];
        if (p.wantFight)
            Expect(i > 0 && i + 1 < n && p.charaFight == int(i + 1));
        else
            Expect(p.charaFight == -1);
    }
}

bool KnownRule(const std::string& id) {
    for (const StageValidator::Rule& rule : StageValidator::Rules())
        if (id == rule.id) return true;
    return false;
}

void CheckFileName(std::string_view data) {
    std::string_view line = data.substr(0, data.find('\n'));
    auto numbers = StageLoader::StageAndLevel(line);
    if (!numbers) return;
    Expect(numbers->first >= 1 && numbers->second >= 1);
    auto again = StageLoader::StageAndLevel(std::to_string(numbers->first) + "-" +
                                            std::to_string(numbers->second) + ".json");
    Expect(again == numbers);
}

// An error names the file, and the patient it is in only when its field lies inside that patient.
void CheckError(const StageLoader::Result& result, const std::string& prefix) {
    Expect(result.error.starts_with(prefix));
    Expect(result.patient >= -1 && result.patient < StageLoader::kMaxPatients);
    if (result.patient >= 0)
        Expect(result.error.starts_with(prefix + "patients[" + std::to_string(result.patient) + "]"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckFileName(text);
    const std::string prefix = std::string(kFile) + ": ";

    StageLoader::Result lenient = StageLoader::ParseFormat(text, kFile);
    Expect(lenient.stage.has_value() == lenient.error.empty());
    std::vector<StageFinding> findings;
    if (lenient.stage) {
        CheckFields(*lenient.stage);
        findings = StageValidator::CheckStage(*lenient.stage, kFile);
        for (const StageFinding& finding : findings) {
            Expect(finding.patient >= -1 && finding.patient < int(lenient.stage->patients.size()));
            Expect(KnownRule(finding.rule) && finding.Text().starts_with(prefix));
        }
    } else {
        CheckError(lenient, prefix);
        for (const StageFinding& finding : StageValidator::CheckText(text, kFile))
            Expect(finding.rule == "format" && finding.Text().starts_with(prefix) &&
                   finding.patient == lenient.patient);
    }

    StageLoader::Result strict = StageLoader::Parse(text, kFile);
    Expect(strict.stage.has_value() == strict.error.empty());
    if (!strict.stage) {
        CheckError(strict, prefix);
        // Whatever the strict read refuses beyond the fields, the validator names by rule.
        if (lenient.stage) Expect(!findings.empty());
        return 0;
    }
    Expect(lenient.stage.has_value());
    CheckFields(*strict.stage);
    CheckLimits(*strict.stage);

    const std::string written = Written(*strict.stage);
    Expect(written == Written(*lenient.stage));
    StageLoader::Result again = StageLoader::Parse(written, kFile);
    Expect(again.stage.has_value() && Written(*again.stage) == written);
    return 0;
}
