#pragma once

#include "app/RunOptions.h"

// The game without a window, on the virtual clock (`--headless`): with a script it plays the script
// and exits with the driver's code; without one it runs the game for a number of frames (600 unless
// --frames says otherwise).
int RunHeadlessGame(const RunOptions& options);
