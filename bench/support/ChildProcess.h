#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A program run with its standard output on a pipe to us, read line by line.
class ChildProcess {
  public:
    // Starts `program` with `args` (argv[1] on); check running() for whether it did.
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    // The next line of output, blocking until it comes; none once the output has ended.
    std::optional<std::string> ReadLine();
    // Waits for the exit; the exit code, or -1 when it did not exit normally.
    int Wait();

    // The path of the running executable, to start a second copy of it.
    static std::string SelfPath();
    // A program of the same build tree, by its path from the tree's top ("checkpoint",
    // "bench/GlesReference"), or $CHECKPOINT_BIN for the game when that is set.
    static std::string BuiltProgram(const std::string& relative);
    // Programs started from here on that open a window draw through EGL into memory (SDL's offscreen
    // driver), so no screen is needed; a driver chosen by hand is kept.
    static void DrawOffscreen();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};
