#pragma once

#include "app/RunOptions.h"

// How loud the game gets.
//   checkpoint --sound-check [--data-dir DIR] [--seed N]
//       the demo bot plays the first three stages from a fresh start on the virtual clock, each through
//       its result screen, while the desktop mixer renders every frame's sound offline; prints one line
//       of JSON with each stage's peak (dBFS) and its samples at full scale, then the whole run's
int RunSoundCheck(const RunOptions& options);
