#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class DevServer;

// The game's own executable, installed in a scratch folder as a player who agreed to the upload would
// have it: a copy of the game's assets whose "EventUpload" names the development server's collector
// with consent, a data folder of its own, and the server's certificate trusted. Each run is a child
// process of the test, its output in a log file beside the data folder; whatever still runs at the end
// is killed, and the folder removed.
class UploadingGame {
  public:
    explicit UploadingGame(const DevServer& server);
    ~UploadingGame();
    UploadingGame(const UploadingGame&) = delete;
    UploadingGame& operator=(const UploadingGame&) = delete;

    const std::filesystem::path& dataDir() const { return data_; }
    // A run with `options` besides the folders and the certificate; false when it could not start.
    bool Start(const std::vector<std::string>& options);
    // SIGKILL to the run; true when it was still going and the kill is what ended it.
    bool Kill();
    // What the last run printed.
    std::string Log() const;

  private:
    std::filesystem::path folder_;
    std::filesystem::path assets_;
    std::filesystem::path data_;
    std::filesystem::path certificate_;
    pid_t child_ = -1;
};
