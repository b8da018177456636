#pragma once

#include <spawn.h>

namespace engine {

// Spawn attributes under which a child starts with default signal handling and nothing blocked,
// whatever the game set up for itself. Handlers reset on exec by themselves; ignored signals would not.
class SpawnAttributes {
  public:
    SpawnAttributes();
    ~SpawnAttributes();
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    // False when the attributes could not be made; spawn nothing then.
    bool ok() const { return ok_; }
    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
    bool ok_;
};

}  // namespace engine
