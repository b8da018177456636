/*
 * Looks for the sockets and variables of a desktop session and reports what is absent; Probe takes
 * a snapshot that does not follow later changes.
 */
#include "platform/linux/UserSession.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// An unset variable and an empty one look the same to the caller.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The error_code form makes a path that cannot be examined count as absent instead of throwing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

UserSession UserSession::Probe() {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    UserSession session;
    session.bus = !Environment("DBUS_SESSION_BUS_ADDRESS").empty() ||
                  (!runtime.empty() && Exists(std::filesystem::path(runtime) / "bus"));
    session.systemd = !runtime.empty() && Exists(std::filesystem::path(runtime) / "systemd" / "private");
    return session;
}

std::string UserSession::Missing() const {
    if (!bus && !systemd) return "no user session bus and no systemd user instance";
    if (!bus) return "no user session bus";
    if (!systemd) return "no systemd user instance";
    return "";
}

}  // namespace engine
