/*
 * Prepares the posix_spawn attributes in the constructor; the destructor releases them only if
 * initialisation succeeded.
 */
#include "engine/platform/SpawnAttributes.h"

#include <signal.h>

#include <initializer_list>

namespace engine {

SpawnAttributes::SpawnAttributes() : ok_(posix_spawnattr_init(&attributes_) == 0) {
    if (!ok_) return;
    sigset_t none;
    sigset_t ignorable;
    sigemptyset(&none);
    sigemptyset(&ignorable);
    for (const int signal : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&ignorable, signal);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &ignorable);
    // Both signal sets take effect only through these flags; without them the child would inherit
    // the game's blocked and ignored signals.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

SpawnAttributes::~SpawnAttributes() {
    if (ok_) posix_spawnattr_destroy(&attributes_);
}

}  // namespace engine
