#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpResponse.h"
#include "engine/runtime/Routine.h"

namespace engine {

// One request sent through HttpClient, as the main loop sees it: pending until a frame delivers its
// response, then done for good. Lives on the main thread only; the worker never touches it.
class HttpCall {
  public:
    using Callback = std::function<void(const HttpResponse& response)>;

    explicit HttpCall(std::string url) : url_(std::move(url)) {}
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Empty and failed until done.
    const HttpResponse& response() const { return response_; }

    // Runs `callback` on the main thread with the response: inside this call when already done. A
    // callback that throws is logged and the others still run.
    void OnDone(Callback callback);

    // Polls once a frame until the call is done: `co_await HttpCall::WaitUntilDone(call);`.
    static Routine WaitUntilDone(std::shared_ptr<const HttpCall> call);

  private:
    friend class HttpClient;
    void Complete(HttpResponse response);
    void Call(const Callback& callback) const;

    std::string url_;
    HttpResponse response_;
    std::vector<Callback> callbacks_;
    bool done_ = false;
};

}  // namespace engine
