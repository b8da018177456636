#include "engine/platform/Preferences.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/PrefStore.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {

// Owns the file system the store writes through (unless given one), so both go away together with
// the world.
struct PreferenceService {
    explicit PreferenceService(const std::filesystem::path& dir) : store(posix, dir) {}
    PreferenceService(FileSystem& fs, const std::filesystem::path& dir) : store(fs, dir) {}
    PosixFileSystem posix;
    PrefStore store;
};

// A folder nobody can create, so the store never finds nor writes a file and keeps values in memory.
constexpr const char* kNowhere = "/nonexistent/checkpoint-prefs";

}  // namespace

PrefStore& Preferences::Install(World& world, const std::filesystem::path& dataDir) {
    return world.Emplace<PreferenceService>(dataDir).store;
}

PrefStore& Preferences::Install(World& world, FileSystem& fs, const std::filesystem::path& dataDir) {
    return world.Emplace<PreferenceService>(fs, dataDir).store;
}

PrefStore& Preferences::Of(World& world) {
    if (auto* service = world.Find<PreferenceService>()) return service->store;
    Log::Error("No preference store installed; preferences will not be kept");
    return Install(world, kNowhere);
}

PrefStore& Preferences::Current() {
    return Of(World::Current());
}

}  // namespace engine
