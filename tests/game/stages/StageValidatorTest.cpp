/*
 * Checks the stage rules in process, through CheckText and CheckFolder, and again through the
 * built command-line tool, run by RunTool. What a broken stage must report lies beside it in
 * expect.txt, so the tests compare whole texts, order included. A new entry in
 * StageValidator::Rules() needs a fixture folder named after its id, or the coverage loop fails.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scene/stages/StageLibrary.h"
#include "scene/stages/StageValidator.h"

namespace {

namespace fs = std::filesystem;

// One folder per rule, each holding a stage "1-1.json" that breaks that rule and the findings it must
// give, line for line, in "expect.txt". The folder "stage-set" holds a clean stage and one the game
// never loads.
fs::path Fixtures() {
    // Built from the path this source had when compiled, so the source tree must still be there
    // when the tests run.
    return fs::path(__FILE__).parent_path() / "fixtures";
}

fs::path ShippedStages() {
    return fs::path(CHECKPOINT_ASSET_DIR) / StageLibrary::kFolder;
}

// A file that cannot be opened reads as empty text rather than raising an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Blank lines are dropped, so a trailing newline or a gap in expect.txt makes no difference.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> Texts(const std::vector<StageFinding>& findings) {
    std::vector<std::string> texts;
    for (const StageFinding& finding : findings)
        texts.push_back(finding.Text());
    return texts;
}

// One string with a newline after each entry lets a failed EXPECT_EQ print a line-by-line
// difference.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

struct ToolRun {
    // Stays -1 when the tool could not be started or did not exit normally.
    int exitCode = -1;
    std::string out;
};

// The validator as shipped, run on our own fixed paths.
ToolRun RunTool(const std::string& arguments) {
    // Only the tool's own path is quoted here; callers quote the paths in their arguments, as the
    // shell splits them. Error output is merged into the same text, so the tests see both.
    std::string command = std::string("'") + CHECKPOINT_VALIDATE_BIN + "' " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    // Reads to the end before closing, so the tool can neither stall on a full pipe nor lose its
    // reader halfway.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    // pclose waits for the command and returns a wait status, not the exit code itself, so it has
    // to be unpacked.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(StageValidator, TheThirtyShippedStagesPassEveryRule) {
    // An absent stage is itself a finding, so an empty list also shows that all thirty are there.
    std::vector<StageFinding> findings = StageValidator::CheckFolder(ShippedStages());
    EXPECT_TRUE(findings.empty()) << Joined(Texts(findings));
}

TEST(StageValidator, EveryBrokenFixtureFailsWithItsOwnFindings) {
    std::set<std::string> covered;
    for (const auto& entry : fs::directory_iterator(Fixtures())) {
        std::string rule = entry.path().filename().string();
        // This folder breaks a rule about the set of files, not about one text, so another test
        // checks it and its id is added to the covered ones by hand below.
        if (rule == "stage-set") continue;
        std::vector<std::string> expected = Lines(Read(entry.path() / "expect.txt"));
        std::vector<std::string> found =
            Texts(StageValidator::CheckText(Read(entry.path() / "1-1.json"), "1-1.json"));
        EXPECT_EQ(Joined(found), Joined(expected)) << rule;
        // The fixture is named after the rule it breaks, and that rule is among what it reports.
        bool named = std::any_of(found.begin(), found.end(), [&](const std::string& line) {
            // A finding reads file, rule, detail, as in "1-9.json: format: document: ...". The
            // colons on both sides keep an id from matching part of a longer one.
            return line.find(": " + rule + ": ") != std::string::npos;
        });
        EXPECT_TRUE(named) << rule;
        covered.insert(rule);
    }
    covered.insert("stage-set");
    for (const StageValidator::Rule& rule : StageValidator::Rules())
        EXPECT_TRUE(covered.count(rule.id)) << "no broken fixture shows the rule " << rule.id;
}

TEST(StageValidator, TheFixturesBreakOnlyWhatTheyAreNamedFor) {
    // The stage every fixture starts from passes, so each finding comes from the one change.
    EXPECT_TRUE(StageValidator::CheckText(Read(Fixtures() / "stage-set" / "1-1.json"), "1-1.json").empty());
}

TEST(StageValidator, AFolderMustHoldExactlyTheThirtyStages) {
    std::vector<std::string> found = Texts(StageValidator::CheckFolder(Fixtures() / "stage-set"));
    std::vector<std::string> expected = {
        "1-31.json: stage-set: not one of the stages 1-1 to 1-30; the game never loads it"};
    // The folder holds 1-1 and the stray 1-31, so levels 2 to 30 give 29 missing lines after the
    // stray one, 30 in all.
    for (int level = 2; level <= 30; ++level)
        expected.push_back("1-" + std::to_string(level) + ".json: stage-set: missing");
    EXPECT_EQ(Joined(found), Joined(expected));
}

TEST(StageValidator, ALenientReadStillNamesTheFileAndTheField) {
    std::vector<StageFinding> findings = StageValidator::CheckText("{\"rules\": [", "1-9.json");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text(), "1-9.json: format: document: not a JSON object");
    // The text passes every rule under a proper name, so the one finding can only be about the
    // file name.
    findings = StageValidator::CheckText(Read(Fixtures() / "stage-set" / "1-1.json"), "stage.json");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "format");
    EXPECT_EQ(findings[0].detail, "file name: expected \"<stage>-<level>.json\"");
    // A key at the top that happens to read like a patient's field is no patient's fault.
    findings = StageValidator::CheckText(R"({"patients[12": []})", "1-9.json");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text(),
              "1-9.json: format: patients[12: unknown field (known: rules, beats, confetti, patients)");
}

TEST(StageValidatorTool, PassesTheShippedStagesAndFailsABrokenOneWithItsMessage) {
    ToolRun shipped = RunTool("");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.out;
    EXPECT_EQ(shipped.out, "all stages pass\n");

    fs::path broken = Fixtures() / "fighters-not-last-two" / "1-1.json";
    // A folder and a single file are given together. The shipped folder adds no lines, so the
    // output is the fixture's findings and the closing count.
    ToolRun run = RunTool("'" + ShippedStages().string() + "' '" + broken.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(run.out, Read(Fixtures() / "fighters-not-last-two" / "expect.txt") + "1 finding\n");

    // Exit code 2 sets a path that cannot be read apart from 1, which means findings, and 0, which
    // means a pass.
    ToolRun missing = RunTool("'" + (Fixtures() / "no-such-stage.json").string() + "'");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.out.find("cannot read"), std::string::npos) << missing.out;
}

TEST(StageValidatorTool, ListsItsRules) {
    ToolRun run = RunTool("--rules");
    EXPECT_EQ(run.exitCode, 0);
    for (const StageValidator::Rule& rule : StageValidator::Rules())
        EXPECT_NE(run.out.find(std::string(rule.id) + ": " + rule.says + "\n"), std::string::npos) << rule.id;
}
