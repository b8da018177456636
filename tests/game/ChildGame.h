#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The game executable run as a child process, its output (standard output and error together) on a
// pipe that the caller drains, so the child never blocks on a full pipe.
class ChildGame {
  public:
    ChildGame(const std::string& program, const std::vector<std::string>& args);
    ~ChildGame();
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    int outputFd() const { return out_; }
    // Reads what output is ready and keeps its last lines; false once the output has ended.
    bool DrainOutput();
    // From now on every byte of output is kept, not just the tail.
    void KeepAllOutput() { keepAll_ = true; }
    const std::string& outputTail() const { return tail_; }

    void Kill();
    // Waits for the end; true when the child was killed by SIGKILL, and `exitCode` is its exit code
    // otherwise (-1 for any other signal).
    bool Wait(int& exitCode);

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string tail_;
    bool keepAll_ = false;
};
