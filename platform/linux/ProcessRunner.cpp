/*
 * Starts a helper program with posix_spawnp and blocks the calling thread until it ends or its
 * time is up. Run builds the argument array, QuietFiles points the child's standard streams at
 * /dev/null, and WaitFor turns the outcome into one number.
 */
#include "platform/linux/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/platform/SpawnAttributes.h"

// POSIX leaves this declaration to the program; it passes our own environment on to the child.
extern char** environ;

namespace engine {

namespace {

// Output of the helpers is thrown away; the status says all the game needs.
class QuietFiles {
  public:
    QuietFiles() {
        posix_spawn_file_actions_init(&files_);
        posix_spawn_file_actions_addopen(&files_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~QuietFiles() { posix_spawn_file_actions_destroy(&files_); }
    // A copy would destroy the same file actions twice.
    QuietFiles(const QuietFiles&) = delete;
    QuietFiles& operator=(const QuietFiles&) = delete;

    const posix_spawn_file_actions_t* get() const { return &files_; }

  private:
    posix_spawn_file_actions_t files_;
};

int WaitFor(pid_t child) {
    constexpr auto kStep = std::chrono::milliseconds(5);
    const auto deadline = std::chrono::steady_clock::now() + ProcessRunner::kPatience;
    int status = 0;
    // With WNOHANG, waitpid answers 0 while the child still runs, so this polls every 5 ms. After
    // the kill, the blocking waitpid collects the child so that no zombie remains.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ProcessRunner::kNotRun;
        }
        std::this_thread::sleep_for(kStep);
    }
    // Exit statuses run from 0 to 255, so kNotRun (-1) cannot be mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : ProcessRunner::kNotRun;
}

}  // namespace

int ProcessRunner::Run(const std::vector<std::string>& argv) {
    if (argv.empty()) return kNotRun;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // The array points into argv's own strings and must end with a null pointer.
    args.push_back(nullptr);

    const SpawnAttributes attributes;
    const QuietFiles files;
    pid_t child = 0;
    if (!attributes.ok() ||
        posix_spawnp(&child, args[0], files.get(), attributes.get(), args.data(), environ) != 0)
        return kNotRun;
    return WaitFor(child);
}

}  // namespace engine
