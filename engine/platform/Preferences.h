#pragma once

#include <filesystem>

namespace engine {

class FileSystem;
class PrefStore;
class World;

// The preference store of a running world. The app (or a test) installs it once with the player's
// data folder; game code reaches it through Preferences().
class Preferences {
  public:
    Preferences() = delete;

    static PrefStore& Install(World& world, const std::filesystem::path& dataDir);
    // The same over a file system the caller keeps alive for as long as the world (a test's faulty one).
    static PrefStore& Install(World& world, FileSystem& fs, const std::filesystem::path& dataDir);
    // The installed store. A world that never installed one gets a store that lives only in memory
    // (it says so, and every save reports the failure: nothing will be kept).
    static PrefStore& Of(World& world);
    static PrefStore& Current();
};

}  // namespace engine
