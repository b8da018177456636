#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The development cross-promotion server, started by a test on a free port of 127.0.0.1 in a folder of
// its own (its certificate, list and collected batches) and stopped when the test ends.
class DevServer {
  public:
    // `fault` is one of the server's fault names; the list is `list` with "{server}" for its address.
    explicit DevServer(const std::string& fault = "none", const std::string& list = DefaultList());
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Empty when the server did not come up.
    const std::string& origin() const { return origin_; }
    std::string listUrl() const { return origin_ + "/crosspromotion/serve_ads_video.php"; }
    std::filesystem::path certificate() const { return folder_ / "cert.pem"; }
    // What POST /collect received so far, one batch a line; a batch still being written is not yet there.
    std::vector<std::string> Collected() const;
    // Waits until what was collected satisfies `done`, woken by each write to the collect file, for at
    // most `patience`; whether it came to that.
    bool AwaitCollected(const std::function<bool(const std::vector<std::string>&)>& done,
                        std::chrono::milliseconds patience) const;
    void Stop();
    // Up again after Stop, at the same address with the same certificate, keeping what it collected;
    // with `fault` in place of the one it had, when one is given.
    bool Restart(const std::string& fault = {});

    // Two apps besides this game (com.checkpoint.game), trailers on this server.
    static std::string DefaultList();

  private:
    // Starts the server with the options every start shares and these; false when it did not come up.
    bool Spawn(const std::vector<std::string>& options);

    std::filesystem::path folder_;
    std::string fault_;
    std::string origin_;
    pid_t child_ = -1;
};
