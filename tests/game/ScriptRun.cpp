/*
 * Plays a script through the game executable and prepares or reads back the saved record around
 * it. SaveRecord fills the data folder first, RunScript has the child play on that folder, and
 * SavedRecord then opens it in a new world. The disk is the only state the three share, so each
 * store must have saved before the next one reads.
 */
#include "tests/game/ScriptRun.h"

#include <gtest/gtest.h>

#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/World.h"
#include "tests/game/ChildGame.h"

std::filesystem::path ScriptDir() {
    // Scripts are found beside this source file through its compiled-in path, so the source tree
    // must be present at run time.
    return std::filesystem::path(__FILE__).parent_path() / "scripts";
}

ScriptRun RunScript(const std::string& script, const TempDir& data, const ScriptOptions& options) {
    // Spawned directly, so no path or argument ever passes through a shell.
    std::vector<std::string> args{
        "--headless",         "--seed",   std::to_string(options.seed),   "--data-dir",
        data.path().string(), "--script", (ScriptDir() / script).string()};
    if (!options.assets.empty()) {
        args.push_back("--assets");
        args.push_back((ScriptDir() / options.assets).string());
    }
    args.insert(args.end(), options.args.begin(), options.args.end());
    ScriptRun run;
    ChildGame game(CHECKPOINT_BIN, args);
    // The exit code stays at -1 here, so a failed start cannot pass for a successful run.
    if (!game.started()) {
        run.output = "the game could not be started";
        return run;
    }
    // Draining to the end comes before Wait, which reads nothing itself.
    while (game.DrainOutput()) {
    }
    int exitCode = -1;
    game.Wait(exitCode);
    run.exitCode = exitCode;
    run.output = game.outputTail();
    return run;
}

void SaveRecord(const TempDir& data, const std::function<void(UserData&)>& edit,
                const std::vector<int>& stars) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    edit(record);
    store.SetString(UserData::KEY, record.ToJson());
    // Stars are keyed from zero: {3, 1} writes SaveStar0 = 3 and SaveStar1 = 1. An empty list
    // writes none.
    for (size_t i = 0; i < stars.size(); ++i)
        store.SetInt("SaveStar" + std::to_string(i), stars[i]);
    ASSERT_TRUE(store.Save());
}

UserData SavedRecord(const TempDir& data) {
    engine::World world;
    engine::PrefStore& store = engine::Preferences::Install(world, data.path());
    UserData record;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a record.
    EXPECT_TRUE(UserData::FromJson(store.GetString(UserData::KEY), record));
    return record;
}

void Seasoned(UserData& record) {
    record.isFirst = false;
    record.isSwipeTutorial = false;
    record.isCelciusTutorial = false;
    record.isTapTutorial = false;
    record.newVirus = false;
}
