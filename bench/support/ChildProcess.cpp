/*
 * Spawns a program with its standard output on a pipe and hands that output back one line at a
 * time. The constructor starts the child, ReadLine splits what the pipe delivers, and Wait reaps
 * the child and forgets its pid; the destructor kills and reaps a child not yet waited for.
 * DrawOffscreen changes this process's own environment, which children inherit at spawn, so it has
 * to come before the constructor.
 */
#include "bench/support/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in order in the child: standard output becomes the pipe before both original
    // descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // These pointers lead into argStrings, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& arg : argStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // While our copy of the write end is open, read would never report the end of output.
    close(pipeFds[1]);
    out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    if (out_ >= 0) close(out_);
}

std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        if (size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        ssize_t got = read(out_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        buffered_.append(chunk, size_t(got));
    }
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Forgetting the pid keeps the destructor from killing an unrelated process that has since
    // been given the same number.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string ChildProcess::BuiltProgram(const std::string& relative) {
    if (const char* game = std::getenv("CHECKPOINT_BIN"); relative == "checkpoint" && game && *game)
        return game;
    // Two steps up lead from /b/bench/tool to /b.
    return (std::filesystem::path(SelfPath()).parent_path().parent_path() / relative).string();
}

void ChildProcess::DrawOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}
