#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/UserData.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/World.h"
#include "tests/game/GameFixture.h"

namespace {

std::filesystem::path ScriptDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts";
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The real executable, headless, over the briber's stage of bribe-assets/, whose ad stand-in always
// has a short video ready. The seed fixes what each patient pays; the scripts check those amounts
// first, so a change in the random sequence shows as such. Gives the exit code and what it printed.
std::pair<int, std::string> RunScript(const std::string& script, const TempDir& data) {
    std::string command = Quoted(CHECKPOINT_BIN) + " --headless --seed 238 --data-dir " +
                          Quoted(data.path()) + " --assets " + Quoted(ScriptDir() / "bribe-assets") +
                          " --script " + Quoted(ScriptDir() / script) + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, out};
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A player past the tutorials with an empty purse, as one meeting a briber would be; no virus notice
// stands between the menu and the stage.
void SaveReturningPlayer(const TempDir& data) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    record.money = 0;
    record.isSwipeTutorial = false;
    record.isCelciusTutorial = false;
    record.isTapTutorial = false;
    record.newVirus = false;
    store.SetString(UserData::KEY, record.ToJson());
    ASSERT_TRUE(store.Save());
}

// What the next start of the game would read back.
UserData SavedRecord(const TempDir& data) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    EXPECT_TRUE(UserData::FromJson(store.GetString(UserData::KEY), record));
    return record;
}

struct BribeCase {
    const char* script;
    // On disk after the run: the stage's earnings, paid twice where the video was watched.
    int savedMoney;
};

class BribeScripts : public ::testing::TestWithParam<BribeCase> {};

}  // namespace

TEST_P(BribeScripts, PlaysThroughWithEveryCheckMetAndTheMoneySaved) {
    const BribeCase& c = GetParam();
    TempDir data;
    SaveReturningPlayer(data);
    auto [code, out] = RunScript(c.script, data);
    ASSERT_EQ(code, 0) << out;
    UserData record = SavedRecord(data);
    EXPECT_EQ(record.money, c.savedMoney);
    // Both patients were handled right, the briber either way: the stage keeps three stars.
    EXPECT_EQ(record.saveStar.at(0), 3);
}

INSTANTIATE_TEST_SUITE_P(Bribes, BribeScripts,
                         ::testing::Values(BribeCase{"bribe_accept.txt", 700},
                                           BribeCase{"bribe_decline.txt", 198},
                                           BribeCase{"double_money.txt", 1400}),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });
