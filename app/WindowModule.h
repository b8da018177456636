#pragma once

#include <string>

#include "app/WindowModes.h"

// The window half of the game, a module beside the executable (or in the install's library folder)
// that only the window modes open, so a headless run never maps SDL, GL or FFmpeg.
class WindowModule {
  public:
    // The module's run modes, opened on first use and kept for the life of the process; null with
    // `error` saying why (the module is missing, broken or from another build, or this build has no
    // desktop backend).
    static const WindowModes* Modes(std::string& error);
    // Whether this build made a window module at all.
    static bool Built();
};
