#pragma once

#include <string>
#include <vector>

// How loud the game gets.
//   checkpoint --sound-check [--stages N] [--data-dir DIR] [--seed N]
//       the demo bot plays N stages (default 1) from a fresh start on the virtual clock, each through
//       its result screen, while the desktop mixer renders every frame's sound offline; prints one line
//       of JSON with each stage's peak (dBFS) and its samples at full scale, then the whole run's
int RunSoundCheck(const std::vector<std::string>& args);
