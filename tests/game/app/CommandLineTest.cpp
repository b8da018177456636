// The executable's command line as a new player meets it: every mode with a good and a bad option,
// help, version and a mistyped flag, each with its exit code and the first line it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/GameFixture.h"

namespace {

// The two streams are kept apart so that a test can tell which one a message went to. An exit code
// of -1 means there was no normal exit.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Without a newline, find gives npos and substr returns the whole text, so empty output has an
// empty first line. "a\nb" gives "a".
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// A file that is empty or cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One row of the table below. The text fields point at string literals, which outlive the copies
// that the test framework keeps until the tests run.
struct Case {
    const char* name;
    const char* args;  // {data} is the test's data folder, {dir} its scratch folder
    int exitCode;
    // The first line of standard output for a run that goes ahead, of standard error for a refusal.
    const char* firstLine;
    // Set where the rest of the line varies, such as the version number or the result of a played
    // stage. Elsewhere the whole line must match.
    bool prefixOnly = false;
};

class CommandLine : public ::testing::TestWithParam<Case> {
  protected:
    // Runs the real executable with a shell line; the shell only joins our own fixed arguments and
    // paths. No display, so the window falls back as on a machine without one.
    Outcome Run(std::string args) {
        // Each placeholder is replaced until none is left, so "{dir}/shot.png" becomes a file in
        // this test's scratch folder. The search restarts from the beginning each time, so a value
        // must never contain its own placeholder or the loop would not end.
        for (auto [key, value] :
             {std::pair{"{data}", (dir.path() / "data").string()}, std::pair{"{dir}", dir.path().string()}})
            for (size_t at; (at = args.find(key)) != std::string::npos;)
                args.replace(at, std::string(key).size(), value);
        // The captures sit beside the data folder, not in it, so the game does not find them among
        // its own files.
        const std::filesystem::path out = dir.path() / "out.txt";
        const std::filesystem::path err = dir.path() / "err.txt";
        // The display variables are removed for the child only. Input from /dev/null means a run
        // that reads standard input gets its end at once instead of waiting on a terminal.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(CHECKPOINT_BIN) + "' " +
                              args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
        int status = std::system(command.c_str());
        // The status from system is packed and must be decoded before it is compared. An abnormal
        // end becomes -1, which no row expects. The files are read only after the command has
        // finished writing them.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }
    // The framework builds a new fixture for each row, so no run sees the saves or captures of
    // another.
    TempDir dir;
};

// The test framework finds this by argument-dependent lookup, so it must stay in the same
// namespace as Case. Failures then show the arguments instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.args;
}

}  // namespace

TEST_P(CommandLine, ExitsWithItsCodeAndSaysSoFirst) {
    const Case& c = GetParam();
    Outcome run = Run(c.args);
    // The expected code picks the stream, not the actual one. A row that should succeed but is
    // refused is therefore still compared on standard output, and fails there as well as on the
    // code.
    const std::string& shown = c.exitCode == 2 ? run.err : run.out;
    // This comes before the checks because a machine without offscreen GL would otherwise fail
    // them. Both streams are searched, since `shown` holds just the one that the row expects to
    // speak.
    if (shown.find("no offscreen picture") != std::string::npos ||
        run.err.find("no offscreen picture") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL here: " << run.err;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    // An empty expected line is a real check: a row with "" fails if the run prints text on its
    // first line.
    if (c.prefixOnly)
        EXPECT_TRUE(FirstLine(shown).starts_with(c.firstLine)) << shown;
    else
        EXPECT_EQ(FirstLine(shown), c.firstLine) << shown;
    // The leading newline in the search makes the usage start a line of its own after the message.
    if (c.exitCode == 2) {
        // A refusal is one line, then the usage, and nothing runs.
        EXPECT_NE(run.err.find("\nUsage: checkpoint "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Case names become the test names, so they must be unique and use only letters and digits. Rows
// that start a game pass {data}, which keeps them off a player's own saves, and small frame counts
// keep them short. In --frames=-3 the equals sign ties the negative number to its option. A
// refusal row must give the message word for word.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(
        Case{"Help", "--help", 0,
             "Checkpoint: you are the doctor at a health checkpoint during an outbreak."},
        Case{"Version", "--version", 0, "checkpoint ", true},
        Case{"UnknownFlag", "--bogus", 2, "checkpoint: The following argument was not expected: --bogus"},
        Case{"StrayWord", "headless", 2, "checkpoint: The following argument was not expected: headless"},
        Case{"Headless", "--headless --frames 3 --data-dir {data} --seed 1", 0, ""},
        Case{"HeadlessScriptMissing", "--headless --script {dir}/none.txt --data-dir {data}", 2,
             "checkpoint: --script takes a file that can be read, or - for standard input"},
        Case{"HeadlessFramesNotANumber", "--headless --frames soon", 2,
             "checkpoint: --frames takes a whole number of frames, 0 or more"},
        Case{"HeadlessFramesNegative", "--headless --frames=-3", 2,
             "checkpoint: --frames takes a whole number of frames, 0 or more"},
        Case{"HeadlessWithAScreenshotOption", "--headless --bot SICK", 2,
             "checkpoint: --bot is not for --headless (only --screenshot)"},
        Case{"HeadlessSafeArea", "--headless --safe-area 90,60 --frames 2 --data-dir {data}", 0, ""},
        Case{"BadSafeArea", "--headless --safe-area 90", 2,
             "checkpoint: --safe-area takes TOP,BOTTOM from 0 to 300 each, e.g. 90,60"},
        Case{"Autoplay", "--headless --autoplay --stages 1-1 --data-dir {data}", 0, "stage 1-1: ", true},
        Case{"AutoplayWithoutHeadless", "--autoplay --stages 1 --bribes decline --data-dir {data}", 0,
             "stage 1-1: ", true},
        Case{"AutoplayBadAccuracy", "--headless --autoplay --accuracy 2", 2,
             "checkpoint: --accuracy takes a share from 0 to 1, e.g. 0.75"},
        Case{"AutoplayBadStages", "--headless --autoplay --stages 3-1", 2,
             "checkpoint: --stages takes A-B with 1 <= A <= B <= 30"},
        Case{"BalanceWithAnAutoplayOption", "--headless --balance --accuracy 0.5", 2,
             "checkpoint: --accuracy is not for --balance (only --autoplay)"},
        Case{"BalanceBadBribes", "--headless --balance --bribes maybe", 2,
             "checkpoint: --bribes takes accept or decline"},
        Case{"Screenshot", "--screenshot {dir}/shot.png --size 300x400 --frames 1 --data-dir {data}", 0, ""},
        Case{"ScreenshotWithoutFile", "--screenshot", 2,
             "checkpoint: --screenshot: 1 required F.png missing"},
        Case{"ScreenshotBadSize", "--screenshot {dir}/shot.png --size 1080", 2,
             "checkpoint: --size takes WxH, each side from 120 to 8192, e.g. 1080x2400"},
        Case{"ScreenshotAndHeadless", "--screenshot {dir}/shot.png --headless", 2,
             "checkpoint: --headless excludes --screenshot"},
        Case{"FrameTimesWithAScript", "--frame-times --script -", 2,
             "checkpoint: --script is not for --frame-times (only --headless, --screenshot)"},
        Case{"DemoWithAWindowOption", "--demo --fullscreen", 2,
             "checkpoint: --fullscreen is not for --demo (only the window)"},
        Case{"EventsOfAnEmptyFolder", "--events --data-dir {data}", 0, ""},
        Case{"EventsWithAScript", "--events --script -", 2,
             "checkpoint: --script is not for --events (only --headless, --screenshot)"},
        Case{"EventsAndHeadless", "--events --headless", 2, "checkpoint: --headless excludes --events"},
        Case{"KitSampleHeadless", "--headless --kit-sample --frames 2 --data-dir {data}", 0, ""},
        Case{"KitSampleWithTheDemo", "--demo --kit-sample", 2,
             "checkpoint: --kit-sample is not for --demo (only the window, --headless, --screenshot)"},
        Case{"TrustCaMissing", "--headless --trust-ca {dir}/none.pem", 2,
             "checkpoint: --trust-ca takes a file that can be read"},
        Case{"WindowBadSize", "--size 9x16", 2,
             "checkpoint: --size takes WxH, each side from 120 to 8192, e.g. 1080x2400"},
        Case{"WindowWithAnAutoplayOption", "--keep-money", 2,
             "checkpoint: --keep-money is not for the window (only --autoplay)"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The list is kept by hand, so a new option is checked only once it is added here. Names are
// matched as plain substrings anywhere in the help, so order and layout are free to change.
TEST(CommandLineHelp, NamesEveryModeEveryOptionAndEveryKey) {
    TempDir dir;
    const std::filesystem::path out = dir.path() / "help.txt";
    std::string command = "'" + std::string(CHECKPOINT_BIN) + "' --help >'" + out.string() + "'";
    // ASSERT stops the test here, as a failed run would otherwise report every name as missing.
    // Zero from system means that the shell ran and the game exited with 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string help = ReadFile(out);
    for (const char* named :
         {"--headless", "--autoplay",   "--balance",    "--screenshot",       "--frame-times", "--demo",
          "--data-dir", "--seed",       "--assets",     "--script",           "--frames",      "--bot",
          "--size",     "--safe-area",  "--fullscreen", "--no-vsync",         "--accuracy",    "--stages",
          "--bribes",   "--keep-money", "--version",    "Right / Left arrow", "Space",         "R, I",
          "Escape",     "Examples:",    "--events",     "--kit-sample",       "--trust-ca"})
        EXPECT_NE(help.find(named), std::string::npos) << named << " is missing from the help:\n" << help;
}
