// The desktop keys against the touches they stand for: each script of a stage is played once with
// swipes, taps and clicks and once with the arrows, space, R and I in their place, landing on the same
// frames. Every check of the script must hold both ways, and the game's whole state after each move
// must be the same, the refused moves included.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/ChildGame.h"
#include "tests/game/ScriptRun.h"

namespace {

// The driver's swipe is a press, six moves and a release, one frame each; a click or tap a press and
// a release. A key lands in one frame, so it waits out the others first.
constexpr const char* kSwipeLead = "frames 7\n";
constexpr const char* kClickLead = "frames 1\n";

struct Stand {
    const char* touch;  // the start of a script line
    const char* key;
    const char* lead;
};

constexpr Stand kStands[] = {
    {"swipe -", "key left", kSwipeLead},
    {"swipe ", "key right", kSwipeLead},
    {"tap", "key space", kClickLead},
    {"click Canvas/Catch/Tap", "key space", kClickLead},
    {"click Canvas/Gameplay/Clipboard", "key r", kClickLead},
    {"click Canvas/Gameplay/Card", "key i", kClickLead},
};

const Stand* StandFor(const std::string& line) {
    for (const Stand& stand : kStands)
        if (line.starts_with(stand.touch)) return &stand;
    return nullptr;
}

// The script with a dump after every move the keys stand in for, played by touch or by key.
std::string Variant(const std::string& script, bool keys) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const Stand* stand = StandFor(line);
        if (!stand) {
            out += line + "\n";
            continue;
        }
        out += keys ? std::string(stand->lead) + stand->key + "\n" : line + "\n";
        out += "dump\n";
    }
    return out;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Played {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> dumps;
};

Played Play(const std::string& script, const TempDir& scratch, const std::string& name,
            const std::string& assets, const std::string& data) {
    const std::filesystem::path file = scratch.path() / name;
    std::ofstream(file) << script;
    std::vector<std::string> args{"--headless", "--seed", "7", "--data-dir", data, "--script", file.string()};
    if (!assets.empty()) args.insert(args.end(), {"--assets", (ScriptDir() / assets).string()});
    Played played;
    ChildGame game(CHECKPOINT_BIN, args);
    game.KeepAllOutput();
    while (game.DrainOutput()) {
    }
    game.Wait(played.exitCode);
    played.output = game.outputTail();
    std::istringstream lines(played.output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{\"frame\"")) played.dumps.push_back(line);
    return played;
}

struct KeysCase {
    const char* name;
    const char* script;  // in tests/game/scripts/, or the text itself when it holds a newline
    const char* assets;
    bool seasoned;
};

// Moves at moments the game keeps input out: the rules up at the start, the next patient still
// walking up, the rules raised again; and the moves allowed in between. Stages of flow-assets/ for
// a player past the tutorials. (The tutorial's dimmed screens and the catch are in their own scripts.)
constexpr const char* kRefusals = R"(wait 15
click Canvas/Menu/Content/Buttons/Play
wait 6
expect /game/flags/IsBoard true
swipe 400
expect /screens/cleared 0
click Canvas/Gameplay/Card
wait 1.5
swipe -400
expect /screens/quarantined 1
swipe 400
expect /screens/cleared 0
swipe -400
expect /screens/quarantined 1
wait 2.5
click Canvas/Gameplay/Clipboard
wait 1
expect /game/flags/IsBoard true
swipe 400
expect /screens/cleared 0
click Canvas/Gameplay/Card
wait 1.5
swipe 400
expect /screens/cleared 1
)";

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopKeys : public ::testing::TestWithParam<KeysCase> {};

}  // namespace

TEST_P(DesktopKeys, JudgeAndAreRefusedExactlyAsTheTouchesTheyStandFor) {
    const KeysCase& c = GetParam();
    const std::string script =
        std::string(c.script).find('\n') != std::string::npos ? c.script : Read(ScriptDir() / c.script);
    TempDir scratch, byTouch, byKey;
    if (c.seasoned) {
        SaveRecord(byTouch, Seasoned);
        SaveRecord(byKey, Seasoned);
    }
    Played touches = Play(Variant(script, false), scratch, "touch.txt", c.assets, byTouch.path().string());
    Played keys = Play(Variant(script, true), scratch, "keys.txt", c.assets, byKey.path().string());
    ASSERT_EQ(touches.exitCode, 0) << touches.output.substr(
        touches.output.size() > 4000 ? touches.output.size() - 4000 : 0);
    EXPECT_EQ(keys.exitCode, 0) << keys.output.substr(keys.output.size() > 4000 ? keys.output.size() - 4000
                                                                                : 0);
    ASSERT_FALSE(touches.dumps.empty());
    ASSERT_EQ(keys.dumps.size(), touches.dumps.size());
    for (size_t i = 0; i < touches.dumps.size(); ++i)
        ASSERT_EQ(keys.dumps[i], touches.dumps[i]) << "after move " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Scripts, DesktopKeys,
                         ::testing::Values(KeysCase{"Tutorial", "tutorial.txt", "", false},
                                           KeysCase{"Catch", "catch.txt", "assets", false},
                                           KeysCase{"RetryAndHome", "retry_home.txt", "flow-assets", true},
                                           KeysCase{"Thermometer", "thermometer.txt", "thermo-assets", true},
                                           KeysCase{"Refusals", kRefusals, "flow-assets", true}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) {
                             return std::string(info.param.name);
                         });
