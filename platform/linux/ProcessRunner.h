#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

// Runs a program from an argument vector (argv[0] looked up on PATH, never a shell) and waits for it,
// with its output thrown away. For the short desktop helpers that answer at once.
class ProcessRunner {
  public:
    static constexpr int kNotRun = -1;
    // A helper that hangs this long is killed and counts as failed.
    static constexpr std::chrono::seconds kPatience{10};

    // The exit status, or kNotRun when it could not start, was killed by a signal or ran too long.
    static int Run(const std::vector<std::string>& argv);
};

}  // namespace engine
