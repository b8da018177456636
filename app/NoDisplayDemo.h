#pragma once

#include "app/RunOptions.h"

// What the main command does where no window can open: it says so and plays the first stage
// headless on the virtual clock with a small bot at the controls, writes a few offscreen screenshots
// when GL is to be had without a display, and prints a summary. The demo keeps its progress in a
// folder of its own (or --data-dir), so the player's saved game is left alone.
int RunNoDisplayDemo(const RunOptions& options);
