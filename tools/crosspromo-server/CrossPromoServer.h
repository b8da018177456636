#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "tools/crosspromo-server/ServerFault.h"

namespace httplib {
class SSLServer;
class Request;
class Response;
}  // namespace httplib

// The development cross-promotion server: the app list at "/crosspromotion/serve_ads_video.php", the
// trailer file at "/trailer.mp4", and "/collect", which appends every POSTed batch as one line to a
// file a test can read. Only ever on 127.0.0.1. "{server}" in the list file becomes the server's own
// address, so the trailer addresses in it point back here.
class CrossPromoServer {
  public:
    struct Settings {
        std::filesystem::path certFile;
        std::filesystem::path keyFile;
        std::filesystem::path listFile;
        std::filesystem::path trailerFile;
        std::filesystem::path collectFile;  // none: POST /collect answers 404
        ServerFault fault = ServerFault::None;
    };

    static constexpr const char* kListPath = "/crosspromotion/serve_ads_video.php";
    static constexpr std::size_t kMaxBatchBytes = 256 * 1024;

    explicit CrossPromoServer(Settings settings);
    ~CrossPromoServer();
    CrossPromoServer(const CrossPromoServer&) = delete;
    CrossPromoServer& operator=(const CrossPromoServer&) = delete;

    // Binds 127.0.0.1 on `port` (0: any free one); the port, or -1 when the certificate or the port
    // would not do.
    int Bind(int port);
    // Serves until Stop; returns at once when Bind failed.
    void Listen();
    void Stop();

  private:
    void Routes();
    void ServeList(const httplib::Request& request, httplib::Response& response) const;
    void ServeFaultyList(httplib::Response& response, const std::string& list) const;
    void ServeTrailer(httplib::Response& response) const;
    void Collect(const httplib::Request& request, httplib::Response& response);
    // One batch a line at the end of the collect file; false when it could not be written whole.
    bool Append(const std::string& line);
    // The slow faults' wait before answering, cut short when the server stops.
    void HoldAnswer() const;
    std::string ReadList() const;

    Settings settings_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::string origin_;
    std::mutex collectMutex_;
    std::atomic<bool> stopping_{false};
};
