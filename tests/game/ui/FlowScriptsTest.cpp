#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// The real executable, headless, on a script over the short stages of flow-assets/; the shell only
// joins our own fixed arguments. Gives the exit code and what it printed.
std::pair<int, std::string> RunScript(const std::string& script, const TempDir& data) {
    std::string command = Quoted(CHECKPOINT_BIN) + " --headless --seed 7 --data-dir " + Quoted(data.path()) +
                          " --assets " + Quoted(ScriptDir() / "flow-assets") + " --script " +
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

// A saved record as a player would have it before the script starts, with the best stars of the
// first stages under their own keys, where the game keeps them.
void Save(const TempDir& data, const std::function<void(UserData&)>& edit, std::vector<int> stars = {}) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    edit(record);
    store.SetString(UserData::KEY, record.ToJson());
    for (size_t i = 0; i < stars.size(); ++i)
        store.SetInt("SaveStar" + std::to_string(i), stars[i]);
    ASSERT_TRUE(store.Save());
}

// The record as the game left it on disk.
UserData Saved(const TempDir& data) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    EXPECT_TRUE(UserData::FromJson(store.GetString(UserData::KEY), record));
    return record;
}

// Past the first shift's lessons and notices, so a script goes straight to what it tries.
void Seasoned(UserData& record) {
    record.isFirst = false;
    record.isSwipeTutorial = false;
    record.isCelciusTutorial = false;
    record.isTapTutorial = false;
    record.newVirus = false;
}

}  // namespace

TEST(FlowScripts, EachSettingsSwitchIsSavedAndReportedAtOnceAndReadsTheSameAfterARestart) {
    TempDir data;
    auto [code, out] = RunScript("settings.txt", data);
    ASSERT_EQ(code, 0) << out;
    UserData record = Saved(data);
    EXPECT_TRUE(record.sound);
    EXPECT_FALSE(record.BGM);
    EXPECT_FALSE(record.vibrate);

    auto [again, restartOut] = RunScript("settings_restart.txt", data);
    EXPECT_EQ(again, 0) << restartOut;
}

TEST(FlowScripts, StageSelectPagesPassesOverALockedStageAndStartsAnUnlockedOne) {
    TempDir data;
    Save(data,
         [](UserData& record) {
             Seasoned(record);
             record.latestLevel = 11;
         },
         {3, 3});
    auto [code, out] = RunScript("stage_select.txt", data);
    EXPECT_EQ(code, 0) << out;
}

TEST(FlowScripts, RetryReplaysTheStageFromTheFrontAndHomeGoesBackToTheMenu) {
    TempDir data;
    Save(data, Seasoned);
    auto [code, out] = RunScript("retry_home.txt", data);
    EXPECT_EQ(code, 0) << out;
}
