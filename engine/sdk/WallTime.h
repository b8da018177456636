#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A moment on the calendar, to the second, in UTC. Notifications fire at one of these even when the
// game is not running, so it is wall time, never the game's own clock.
using WallTime = std::chrono::sys_seconds;

// "2024-05-01T10:00:00Z".
std::string FormatWallTime(WallTime time);
// The form FormatWallTime writes; nullopt for anything else or an impossible date.
std::optional<WallTime> ParseWallTime(std::string_view text);

}  // namespace engine
