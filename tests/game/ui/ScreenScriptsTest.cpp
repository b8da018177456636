#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/game/GameFixture.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

// The scripts live beside this folder in the source tree; the build keeps this file's own path.
std::filesystem::path ScriptDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts";
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs the real executable headless on a script; the shell only joins our own fixed arguments.
RunResult RunScript(const std::string& script, const std::string& extra, const TempDir& data) {
    std::string command = Quoted(CHECKPOINT_BIN) + " --headless --seed 7 --data-dir " + Quoted(data.path()) +
                          " --script " + Quoted(ScriptDir() / script) + " " + extra + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct ScriptCase {
    const char* script;
    // The catch needs a stage with a runner right behind the first patient.
    bool ownStage = false;
};

class ScreenScripts : public ::testing::TestWithParam<ScriptCase> {};

}  // namespace

TEST_P(ScreenScripts, RunsToTheEndWithEveryCheckMet) {
    const ScriptCase& c = GetParam();
    TempDir data;
    std::string extra = c.ownStage ? "--assets " + Quoted(ScriptDir() / "assets") : "";
    RunResult run = RunScript(c.script, extra, data);
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScripts,
                         ::testing::Values(ScriptCase{"startup.txt"}, ScriptCase{"tutorial.txt"},
                                           ScriptCase{"catch.txt", true}, ScriptCase{"quit.txt"},
                                           ScriptCase{"backkey.txt"}),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });
