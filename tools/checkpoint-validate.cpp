// checkpoint-validate: checks stage files the way the game will read and play them.
//
//   checkpoint-validate [PATH...]     files, or folders of "<stage>-<level>.json" files
//   checkpoint-validate --rules       the rules, one per line
//
// Without a path it checks the game's own stages folder. A folder is also checked for holding
// exactly the thirty stages. Prints one line per finding; exits 0 when there is none, 1 when there
// are findings, 2 when a path cannot be read.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "scene/stages/StageLibrary.h"
#include "scene/stages/StageValidator.h"

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kUnreadable = 2;

bool CheckPath(const std::filesystem::path& path, std::vector<StageFinding>& findings) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        for (StageFinding& finding : StageValidator::CheckFolder(path))
            findings.push_back(std::move(finding));
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    for (StageFinding& finding : StageValidator::CheckText(text.str(), path.filename().string()))
        findings.push_back(std::move(finding));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--rules") {
            for (const StageValidator::Rule& rule : StageValidator::Rules())
                std::cout << rule.id << ": " << rule.says << "\n";
            return kClean;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: checkpoint-validate [--rules] [PATH...]\n";
            return kClean;
        }
        paths.emplace_back(arg);
    }
    if (paths.empty()) paths.push_back(std::filesystem::path(CHECKPOINT_ASSET_DIR) / StageLibrary::kFolder);

    std::vector<StageFinding> findings;
    for (const auto& path : paths) {
        if (!CheckPath(path, findings)) {
            std::cerr << "checkpoint-validate: cannot read " << path.string() << "\n";
            return kUnreadable;
        }
    }
    for (const StageFinding& finding : findings)
        std::cout << finding.Text() << "\n";
    if (findings.empty()) {
        std::cout << "all stages pass\n";
        return kClean;
    }
    std::cout << findings.size() << (findings.size() == 1 ? " finding\n" : " findings\n");
    return kFindings;
}
