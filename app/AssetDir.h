#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the game's data files are: `--assets DIR`, then $CHECKPOINT_ASSETS, then an "assets" folder
// beside or above the executable (an install, or a build folder inside the source tree), then the
// source tree the program was built from.
std::filesystem::path FindAssetDir(const std::vector<std::string>& args);
