#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpRequest.h"
#include "engine/runtime/FrameHook.h"

namespace engine {

class HttpTransport;

// Where game code sends web requests: world.Get<HttpClient>().Send(request). Requests run one at a time
// on a worker thread through the transport a backend put in (none: every request fails, "no network");
// each response reaches the main loop in the Input phase of a frame after it arrived, like a resource
// load, and a frame never waits for one. An address that is not plain https is refused without being
// sent.
class HttpClient : public FrameHook {
  public:
    static constexpr std::size_t kMaxUrlLength = 2048;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // None puts back the transport that fails everything. Requests already queued use the new one.
    void SetTransport(std::shared_ptr<HttpTransport> transport);

    std::shared_ptr<HttpCall> Send(HttpRequest request);

    // https://, a host, printable ASCII without spaces, not too long.
    static bool IsSendableUrl(std::string_view url);

    // Blocks until every request sent so far has its response waiting for delivery. For tests that
    // drive frames against a real server; the game itself never calls it.
    void WaitIdle();
    // Requests sent and not yet delivered.
    std::size_t pending() const { return pending_.size(); }

    void OnPhase(FramePhase phase) override;

  private:
    struct Job {
        uint64_t id;
        HttpRequest request;
    };
    struct Finished {
        uint64_t id;
        HttpResponse response;
    };
    struct Pending {
        uint64_t id;
        std::shared_ptr<HttpCall> call;
    };

    void Run(std::stop_token stop);
    void Deliver();

    std::vector<Pending> pending_;
    uint64_t nextId_ = 1;

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::shared_ptr<HttpTransport> transport_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    bool busy_ = false;

    std::jthread thread_;  // last, so it is stopped and joined before the rest goes
};

}  // namespace engine
