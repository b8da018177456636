/*
 * Starts a program with its standard output and error joined on one pipe, then lets the caller
 * drain that pipe, kill the child and collect its exit code. The process id marks a child not yet
 * waited for, and the destructor kills and reaps one that is left. A caller that wants the full
 * output drains until false before waiting, since a child blocked on a full pipe would never end.
 */
#include "tests/game/ChildGame.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace {

constexpr size_t kTailBytes = 16384;

}  // namespace

ChildGame::ChildGame(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    // Close-on-exec, so a game started meanwhile from another thread does not hold this pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, which must stay unchanged until the spawn call
    // returns.
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or reads would never report the end of output after the
    // child exits.
    close(fds[1]);
    out_ = fds[0];
}

ChildGame::~ChildGame() {
    if (pid_ > 0) {
        Kill();
        int ignored = 0;
        Wait(ignored);
    }
    if (out_ >= 0) close(out_);
}

bool ChildGame::DrainOutput() {
    char chunk[65536];
    ssize_t got = read(out_, chunk, sizeof chunk);
    while (got < 0 && errno == EINTR)
        got = read(out_, chunk, sizeof chunk);
    if (got <= 0) return false;
    tail_.append(chunk, size_t(got));
    // With 16000 bytes held and 1000 read, the oldest 616 go. The cut counts bytes, so the tail
    // can begin mid-line.
    if (!keepAll_ && tail_.size() > kTailBytes) tail_.erase(0, tail_.size() - kTailBytes);
    return true;
}

void ChildGame::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
}

bool ChildGame::Wait(int& exitCode) {
    exitCode = -1;
    if (pid_ <= 0) return false;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the id may be reused by the system; clearing it keeps a later Kill or the
    // destructor from signalling another process.
    pid_ = -1;
    if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
