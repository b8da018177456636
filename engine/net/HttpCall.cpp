/*
 * Collects callbacks while a request is pending and runs them in the order added once Complete
 * stores the response. A second Complete changes nothing, so the first response stays.
 */
#include "engine/net/HttpCall.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/runtime/Waits.h"

namespace engine {

void HttpCall::OnDone(Callback callback) {
    if (!callback) return;
    if (done_) {
        Call(callback);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

Routine HttpCall::WaitUntilDone(std::shared_ptr<const HttpCall> call) {
    while (!call->isDone())
        co_await NextFrame();
}

void HttpCall::Complete(HttpResponse response) {
    if (done_) return;
    // Set before the callbacks run, so one that calls OnDone again has its new callback run at
    // once instead of growing the list being walked.
    done_ = true;
    response_ = std::move(response);
    std::vector<Callback> callbacks;
    callbacks.swap(callbacks_);
    for (const Callback& callback : callbacks)
        Call(callback);
}

void HttpCall::Call(const Callback& callback) const {
    try {
        callback(response_);
    } catch (const std::exception& e) {
        Log::Error("Callback for a request to " + url_ + " threw: " + e.what());
    }
}

}  // namespace engine
