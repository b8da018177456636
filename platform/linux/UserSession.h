#pragma once

#include <string>

namespace engine {

// What of the logged-in user's desktop session this process can reach: the session bus the
// notification service listens on, and the user's own service manager that keeps timers running
// after the game has quit. A login over ssh, a container or a CI runner usually has neither.
struct UserSession {
    bool bus = false;
    bool systemd = false;

    // From the environment and the session's runtime folder.
    static UserSession Probe();
    // Empty when both are there, otherwise what is missing.
    std::string Missing() const;
};

}  // namespace engine
