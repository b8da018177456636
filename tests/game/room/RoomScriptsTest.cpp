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

struct RunResult {
    int exitCode = -1;
    std::string out;
};

std::filesystem::path ScriptDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts";
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The real executable, headless, on a script; the shell only joins our own fixed arguments.
RunResult RunScript(const std::string& script, const TempDir& data, const std::string& extra = "") {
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

// A saved record as a player would have it before the first run of the script, written through
// the game's own store into the folder the executable is pointed at.
void Save(const TempDir& data, const std::function<void(UserData&)>& edit) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    edit(record);
    store.SetString(UserData::KEY, record.ToJson());
    ASSERT_TRUE(store.Save());
}

void ExpectPasses(const RunResult& run) {
    EXPECT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
}

}  // namespace

TEST(RoomScripts, TheBedBoughtWithExactlyItsPriceAndEquippedIsThereAgainAfterARestart) {
    TempDir data;
    Save(data, [](UserData& record) { record.money = 9500; });
    ExpectPasses(RunScript("room_buy_bed.txt", data));
    ExpectPasses(RunScript("room_restart.txt", data));
}

TEST(RoomScripts, TheShopOpensFromTheResultScreenAndGoesHomeToTheMenu) {
    TempDir data;
    Save(data, [](UserData& record) {
        record.money = 1000;
        record.isSwipeTutorial = false;
        record.isCelciusTutorial = false;
        record.isTapTutorial = false;
        record.newVirus = false;
    });
    ExpectPasses(RunScript("room_from_result.txt", data, "--assets " + Quoted(ScriptDir() / "room-assets")));
}

TEST(RoomScripts, AccessoriesAreHeldOnlyOnceOwnedAndEquipped) {
    TempDir data;
    Save(data, [](UserData& record) { record.money = 4000; });
    ExpectPasses(RunScript("room_accessory.txt", data));
}
