/*
 * Checks that the game's headless side stands apart from its window module. One test copies the
 * executable into an empty folder and runs its modes there, expecting the headless ones to work
 * and the others to stop with a message. The other starts a headless game from its usual place and
 * reads the process's memory maps while it is alive, looking for libraries that belong to the
 * window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/ChildGame.h"
#include "tests/game/GameFixture.h"

namespace {

// When the child could not be started, this comes back as it is here: exit code -1 and no output.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Drains the output until it ends and only then waits, so the child can finish writing. The text
// returned is what ChildGame holds as its tail, since the whole output is not asked for here.
GameRun RunGame(const std::string& program, const std::vector<std::string>& args) {
    GameRun run;
    ChildGame game(program, args);
    if (!game.started()) return run;
    while (game.DrainOutput()) {
    }
    game.Wait(run.exitCode);
    run.output = game.outputTail();
    return run;
}

// The libraries of the window alone, as /proc/PID/maps names their files.
bool WindowLibrary(const std::string& line) {
    // Matched as a part of the line, so versioned and related files count too: "libGL" also finds
    // libGLX and libGLdispatch.
    for (const char* name : {"libSDL2", "libGL", "libEGL", "libepoxy", "libavcodec", "checkpoint-window"})
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// The executable on its own in a folder, the window module left behind.
class WithoutTheModule : public ::testing::Test {
  protected:
    // Skipping here keeps the test body from running at all. Only the executable is copied, which
    // is what makes the module missing for the copy.
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(CHECKPOINT_BIN).parent_path() /
                                     "checkpoint-window.so"))
            GTEST_SKIP() << "this build has no window module";
        std::filesystem::copy_file(CHECKPOINT_BIN, program);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // Takes its own copy of the arguments, so the table of cases stays as written, and adds the
    // same data folder for each mode.
    std::vector<std::string> Args(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", (dir.path() / "data").string()});
        return args;
    }
    TempDir dir;
    // Must stay below the folder: members are initialised in the order they are declared, and this
    // one reads the folder's path.
    const std::filesystem::path program = dir.path() / "checkpoint";
};

struct ModeCase {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
};

}  // namespace

TEST_F(WithoutTheModule, HeadlessModesRunAndWindowModesSayWhatIsMissing) {
    const std::string shot = (dir.path() / "shot.png").string();
    const ModeCase cases[] = {
        {{"--headless", "--frames", "3"}, 0, ""},
        {{"--headless", "--autoplay", "--stages", "1-1", "--seed", "1"}, 0, "total: 1 stage"},
        {{"--screenshot", shot}, 1, "checkpoint: no offscreen picture: the window module is missing"},
        {{"--frame-times"}, 1, "checkpoint: no offscreen picture: the window module is missing"},
        {{"--sound-check"}, 1, "checkpoint: no mixer: the window module is missing"},
        {{}, 1, "checkpoint: no window: the window module is missing"},
    };
    for (const ModeCase& mode : cases) {
        const GameRun run = RunGame(program.string(), Args(mode.args));
        // The window case has no arguments, so taking the first or last of them would be
        // undefined.
        const std::string name = mode.args.empty() ? "(window)" : mode.args[0] + " " + mode.args.back();
        EXPECT_EQ(run.exitCode, mode.exitCode) << name << "\n" << run.output;
        EXPECT_NE(run.output.find(mode.says), std::string::npos) << name << "\n" << run.output;
    }
    // The screenshot mode must fail without leaving a picture file behind.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(HeadlessRun, MapsNoneOfTheWindowsLibraries) {
    TempDir dir;
    const std::filesystem::path script = dir.path() / "script.txt";
    // Dumps once the scene is up, then plays on long enough for its maps to be read.
    std::ofstream(script) << "frames 2\ndump\nwait 600\n";
    ChildGame game(CHECKPOINT_BIN,
                   {"--headless", "--data-dir", (dir.path() / "data").string(), "--script", script.string()});
    ASSERT_TRUE(game.started());
    game.KeepAllOutput();
    // The text is looked for first, so draining stops as soon as the dump has arrived. If the game
    // ends early, the drain reports it and the loop cannot hang.
    while (game.outputTail().find("\"frame\":2") == std::string::npos && game.DrainOutput()) {
    }
    // Has to be read before the kill, as a process's maps are gone once it has ended. The script's
    // long wait keeps it alive until then.
    std::ifstream maps("/proc/" + std::to_string(game.pid()) + "/maps");
    std::string line, mapped, window;
    while (std::getline(maps, line)) {
        mapped += line + "\n";
        if (WindowLibrary(line)) window += line + "\n";
    }
    game.Kill();
    int exitCode = 0;
    game.Wait(exitCode);
    // Guards the check below: with no maps read, the list of window libraries would be empty too
    // and the test would pass for nothing.
    ASSERT_NE(mapped.find("libstdc++"), std::string::npos) << "the maps were not read:\n" << mapped;
    EXPECT_EQ(window, "");
}
