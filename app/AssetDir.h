#pragma once

#include <filesystem>
#include <string>

// Where the game's data files are: `--assets DIR` (`flag`, empty when not given), then
// $CHECKPOINT_ASSETS, then an "assets" folder beside or above the executable (a build folder inside
// the source tree), then "share/checkpoint/assets" above it (an install into a prefix), then the
// source tree the program was built from.
std::filesystem::path FindAssetDir(const std::string& flag);
