/*
 * Runs the server as a child process and talks to it through its standard output and one temporary
 * folder. The constructor writes the list there and spawns the server, whose first printed line
 * gives the address kept as the origin; a failed start leaves that empty. Requests the server
 * collects come back through a file in the same folder. Stop kills and reaps the child, and
 * Restart spawns another on the same folder, certificate and port.
 */
#include "DevServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "FolderWait.h"

extern char** environ;

namespace {

// Bounds each poll, not the whole line: output arriving in pieces starts the wait anew.
constexpr int kStartPatienceMs = 10000;

std::filesystem::path FreshFolder() {
    // The counter separates servers within one process and the pid separates test processes
    // running side by side; a leftover from an earlier process with the same pid is removed below.
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("checkpoint-devserver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The first line the server prints, within the patience; empty when none came.
std::string FirstLine(int fd) {
    std::string line;
    pollfd wait{fd, POLLIN, 0};
    // A line may arrive in pieces, so reading goes on until a newline. A timeout, an error or end
    // of file, as when the server exits early, ends the loop.
    while (line.find('\n') == std::string::npos && ::poll(&wait, 1, kStartPatienceMs) > 0) {
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return line.substr(0, line.find('\n'));
}

}  // namespace

std::string DevServer::DefaultList() {
    return R"([
  {"Platform": 1, "Package": "com.checkpoint.game", "Title": "Checkpoint", "Description": "This game",
   "URL": "https://play.google.com/store/apps/details?id=com.checkpoint.game", "VideoURL": "{server}/trailer.mp4"},
  {"Platform": 1, "Package": "com.maker.runner", "Title": "Rooftop Runner", "Description": "Run!",
   "URL": "https://play.google.com/store/apps/details?id=com.maker.runner", "VideoURL": "{server}/trailer.mp4"},
  {"Platform": 1, "Package": "com.maker.cook", "Title": "Soup Shop", "Description": "Cook!",
   "URL": "https://play.google.com/store/apps/details?id=com.maker.cook", "VideoURL": "{server}/trailer.mp4"}
])";
}

DevServer::DevServer(const std::string& fault, const std::string& list)
    : folder_(FreshFolder()), fault_(fault) {
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before the server starts.
    std::ofstream(folder_ / "list.json") << list;
    // The result is not needed here, since a failed start shows as an empty origin.
    Spawn({"--make-cert", folder_.string()});
}

bool DevServer::Restart(const std::string& fault) {
    // The old process has to be gone before another can listen on its port.
    Stop();
    if (!fault.empty()) fault_ = fault;
    const std::string port = origin_.substr(origin_.rfind(':') + 1);
    return Spawn(
        {"--cert", (folder_ / "cert.pem").string(), "--key", (folder_ / "key.pem").string(), "--port", port});
}

bool DevServer::Spawn(const std::vector<std::string>& options) {
    std::vector<std::string> argv = {CROSSPROMO_SERVER_BIN,
                                     "--list",
                                     (folder_ / "list.json").string(),
                                     "--trailer",
                                     std::string(CHECKPOINT_TEST_DATA) + "/trailer.mp4",
                                     "--collect",
                                     (folder_ / "collected.txt").string(),
                                     "--fault",
                                     fault_};
    argv.insert(argv.end(), options.begin(), options.end());
    // These pointers reach into the strings of `argv`, which must not change or go away before the
    // spawn.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps both pipe ends out of the server except the copy dup2 makes as its
    // stdout, which does not inherit the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    const int failed = posix_spawn(&child_, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(out[1]);
    if (failed != 0) {
        // A failed spawn leaves the pid unspecified, and Stop must not signal whatever it holds.
        child_ = -1;
        ::close(out[0]);
        return false;
    }
    const std::string line = FirstLine(out[0]);
    ::close(out[0]);
    const std::string prefix = "listening on ";
    // Searching from position 0 alone makes this a starts-with test. On a mismatch `child_` stays
    // set, so Stop still reaps the process.
    if (line.rfind(prefix, 0) != 0) return false;
    origin_ = line.substr(prefix.size());
    return true;
}

DevServer::~DevServer() {
    // The server goes first so that it cannot write into the folder being removed; the error_code
    // overload keeps the destructor from throwing.
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void DevServer::Stop() {
    // Makes a second Stop harmless, and matters for more than that: kill with pid -1 would signal
    // every process the user may signal.
    if (child_ <= 0) return;
    // Not SIGTERM: one that lands between the "listening" line and the server's accept loop is lost,
    // and the wait below would never end. Nothing the tests read is left half written by a kill.
    ::kill(child_, SIGKILL);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
}

std::vector<std::string> DevServer::Collected() const {
    std::ifstream in(folder_ / "collected.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> batches;
    // Text after the last newline is left out: "a\nbc\nd" gives "a" and "bc".
    for (std::size_t start = 0, end = all.find('\n'); end != std::string::npos;
         start = end + 1, end = all.find('\n', start))
        batches.push_back(all.substr(start, end - start));
    return batches;
}

bool DevServer::AwaitCollected(const std::function<bool(const std::vector<std::string>&)>& done,
                               std::chrono::milliseconds patience) const {
    return FolderWait::Until(
        folder_, [&] { return done(Collected()); }, patience);
}
