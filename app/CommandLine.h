#pragma once

#include <iosfwd>
#include <optional>

#include "app/RunOptions.h"

// The one command line of the checkpoint executable: every run mode and every option, declared once
// with what it is for and an example, so `--help` lists them all and a mistyped flag or a bad value
// stops the run with one line naming it, the usage and exit code 2.
//
// Adding a run mode is a value of RunMode, one Mode(...) declaration in CommandLine.cpp, and the
// modes its options belong to.
class CommandLine {
  public:
    static constexpr int kBadCommandLine = 2;

    struct Parsed {
        // None when the run is already over: help or version printed (exit 0), or a refused line.
        std::optional<RunOptions> options;
        int exitCode = 0;
    };

    CommandLine() = delete;

    // Help and version go to `out`, refusals to `err`.
    static Parsed Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};
