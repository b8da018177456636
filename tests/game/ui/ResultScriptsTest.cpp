#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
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

// The real executable, headless, on a script over the short stages of result-assets/; the shell only
// joins our own fixed arguments. Gives the exit code and what it printed.
std::pair<int, std::string> RunScript(const std::string& script, const TempDir& data) {
    std::string command = Quoted(CHECKPOINT_BIN) + " --headless --seed 7 --data-dir " + Quoted(data.path()) +
                          " --assets " + Quoted(ScriptDir() / "result-assets") + " --script " +
                          Quoted(ScriptDir() / script) + " 2>&1";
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

// A saved record as a player would have it before the script starts.
void Save(const TempDir& data, const std::function<void(UserData&)>& edit) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    edit(record);
    store.SetString(UserData::KEY, record.ToJson());
    ASSERT_TRUE(store.Save());
}

}  // namespace

TEST(ResultScripts, AFirstStageToTheResultThenTwoHundredIntoTheVaccineAndOnToTheNextStage) {
    TempDir data;
    auto [code, out] = RunScript("result_vaccine.txt", data);
    EXPECT_EQ(code, 0) << out;
}

TEST(ResultScripts, FiveHundredOnTwelveHundredCuresTheFirstVirusAndTheNextStageNamesTheSecond) {
    TempDir data;
    Save(data, [](UserData& record) {
        record.money = 1000;
        record.vaccinePercentage = 1200;
        record.isSwipeTutorial = false;
        record.isCelciusTutorial = false;
        record.isTapTutorial = false;
        record.newVirus = false;
    });
    auto [code, out] = RunScript("result_cure.txt", data);
    EXPECT_EQ(code, 0) << out;
}
