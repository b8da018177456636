#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/UserData.h"
#include "tests/game/GameFixture.h"

// The real executable played headless through a script of tests/game/scripts/, as a player would,
// on its own data folder.
struct ScriptRun {
    int exitCode = -1;
    // The end of what it printed: on a failed check, the line that failed and why.
    std::string output;
};

struct ScriptOptions {
    // Fixes what the patients look like and pay.
    uint64_t seed = 7;
    // A folder of stages and settings beside the scripts (e.g. "result-assets") in place of the
    // game's own, for scripts that want a short or special stage.
    std::string assets = {};
    // Further options for the run, such as "--kit-sample".
    std::vector<std::string> args = {};
};

std::filesystem::path ScriptDir();
ScriptRun RunScript(const std::string& script, const TempDir& data, const ScriptOptions& options = {});

// A saved record as a player would have it before the script starts, written through the game's own
// store, with best stars for the first stages under their own keys, where the game keeps them.
void SaveRecord(const TempDir& data, const std::function<void(UserData&)>& edit,
                const std::vector<int>& stars = {});
// The record as the game left it on disk: what the next start would read back.
UserData SavedRecord(const TempDir& data);

// Past the first shift's lessons and notices, so a script goes straight to what it tries.
void Seasoned(UserData& record);
