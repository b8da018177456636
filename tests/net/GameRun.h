#pragma once

#include <string>
#include <vector>

// The game executable run to its end with these arguments; its exit code and everything it printed.
struct GameRun {
    int exitCode = -1;
    std::string output;

    static GameRun Of(const std::vector<std::string>& args);
};
