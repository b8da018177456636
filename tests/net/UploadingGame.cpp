/*
 * Runs the game as a child process that uploads its events to a given server and can be killed and
 * started again on the same data. The constructor prepares a folder with a copy of the assets, an
 * upload configuration and an empty data folder; Start and Kill may then alternate, and the folder
 * goes with the object.
 */
#include "UploadingGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "DevServer.h"

extern char** environ;

namespace {

std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("checkpoint-uploading-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

UploadingGame::UploadingGame(const DevServer& server)
    : folder_(FreshFolder()),
      assets_(folder_ / "assets"),
      data_(folder_ / "data"),
      certificate_(server.certificate()) {
    // A copy, so that the configuration written below does not touch the assets other tests use.
    std::filesystem::copy(CHECKPOINT_ASSET_DIR, assets_, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(data_);
    const nlohmann::json upload{{"collector", server.origin() + "/collect"}, {"consent", true}};
    std::ofstream(assets_ / "EventUpload.json", std::ios::trunc) << upload.dump(2);
}

UploadingGame::~UploadingGame() {
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool UploadingGame::Start(const std::vector<std::string>& options) {
    // One game at a time: a second pid would overwrite the first, which could then never be
    // reaped.
    if (child_ > 0) return false;
    std::vector<std::string> argv = {CHECKPOINT_BIN,   "--data-dir", data_.string(),       "--assets",
                                     assets_.string(), "--trust-ca", certificate_.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<char*> args;
    for (std::string& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);

    const std::string log = (folder_ / "game.log").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Truncated at each start, so Log shows the latest run alone. Stdout is opened first because
    // stderr is then made a copy of it.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawn(&child_, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) child_ = -1;
    return child_ > 0;
}

bool UploadingGame::Kill() {
    if (child_ <= 0) return false;
    ::kill(child_, SIGKILL);
    int status = 0;
    // A signal to the test process can interrupt the wait, which is then taken up again.
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    // False when the game had already ended by itself: its status then tells of that end, not of
    // this SIGKILL.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string UploadingGame::Log() const {
    std::ifstream in(folder_ / "game.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
