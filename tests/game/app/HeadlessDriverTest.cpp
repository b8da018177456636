/*
 * Runs the real executable with short scripts and judges it by its exit code and printed text
 * alone. The tests write a script into the fixture's temporary folder, pass it with a data folder
 * beside it to RunCheckpoint, and search the output that comes back. The exit code tells the
 * outcomes apart: 0 for a script that ran through, 1 for an expectation that failed, 2 for a
 * script that could not be carried out.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/game/GameFixture.h"

namespace {

// An exit code of -1 means there was no normal exit: the pipe could not be opened, or the process
// did not end by exiting.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Runs the real executable with a shell line; the shell only joins our own fixed arguments and paths.
RunResult RunCheckpoint(const std::string& arguments) {
    // Error output is merged into standard output, so one search covers both the state dumps and
    // the complaints.
    std::string command = std::string("'") + CHECKPOINT_BIN + "' " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    // Read to the end of the stream before closing, so the child is never stuck writing to a full
    // pipe.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    int status = pclose(pipe);
    // A crash by signal has no exit status of its own; it becomes -1, which matches none of the
    // codes the tests expect.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class HeadlessDriver : public ::testing::Test {
  protected:
    // The file name is fixed, so a second call in the same test overwrites the first script. The
    // temporary stream closes at the end of its statement, so the text is on disk before the game
    // starts.
    std::string WriteScript(const std::string& text) {
        std::string path = (dir.path() / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    // Already quoted for the shell, unlike the path from WriteScript, which callers wrap in quotes
    // themselves.
    std::string DataDir() const { return "'" + (dir.path() / "data").string() + "'"; }
    TempDir dir;
};

}  // namespace

TEST_F(HeadlessDriver, RunsAScriptFromAFileAndChecksTheState) {
    std::string script = WriteScript(
        "# a first boot\n"
        "frames 2\n"
        "expect /screens/state \"MENU\"\n"
        "expect /game/saved/Money 100\n"
        "expect /game/saved/IsFirst false\n"
        "expect /prefs/SaveSkin10 1\n"
        "dump\n"
        "quit\n"
        "expect /game/saved/Money 5\n");
    RunResult run =
        RunCheckpoint("--headless --seed 1 --data-dir " + DataDir() + " --script '" + script + "'");
    // The script's last line expects 5 where the money is 100, so an exit code of 0 also proves
    // that nothing after "quit" is carried out.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\"Money\":100"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("LOAD STAR----------"), std::string::npos) << run.out;
}

TEST_F(HeadlessDriver, ReadsTheScriptFromStandardInput) {
    std::string script = WriteScript("frames 1\ntree\n");
    RunResult run = RunCheckpoint("--headless --data-dir " + DataDir() + " --script - < '" + script + "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("GameManager\n"), std::string::npos) << run.out;
    // The newlines on both sides demand a line holding just this name, with no indent before it.
    EXPECT_NE(run.out.find("\nMainMenuCamera\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("InGameCamera"), std::string::npos) << "the menu hides the stage camera";
}

TEST_F(HeadlessDriver, AFailedExpectNamesTheLineAndExitsWithOne) {
    std::string script = WriteScript("frames 1\n\nexpect /game/saved/Money 250\n");
    RunResult run = RunCheckpoint("--headless --data-dir " + DataDir() + " --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("line 3: expect /game/saved/Money: expected 250, actual 100"), std::string::npos)
        << run.out;
}

TEST_F(HeadlessDriver, ABadScriptStopsBeforeAnyFrameWithTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The first case puts a good line before the bad one, to show that the reported number is that
    // of the faulty line. The last is well formed but names a widget that is not there, and it too
    // ends with 2 rather than 1.
    for (const Case& c : {Case{"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
                          Case{"wait soon\n", "line 1: wait needs a number of seconds"},
                          Case{"key home\n", "line 1: key knows only back, left, right, space, r and i"},
                          Case{"expect /a {oops\n", "line 1: expect's value is not JSON"},
                          Case{"click Nowhere/Button\n", "line 1: click: no widget at \"Nowhere/Button\""}}) {
        std::string script = WriteScript(c.script);
        RunResult run = RunCheckpoint("--headless --data-dir " + DataDir() + " --script '" + script + "'");
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}
