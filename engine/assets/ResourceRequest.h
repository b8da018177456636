#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResourceRequestBase.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Routine.h"

namespace engine {

// An asynchronous load of one asset of type T, returned by Resources::LoadAsync. Poll isDone() and
// asset(), register a callback with OnDone, or await it from a routine:
//     std::shared_ptr<const TextAsset> stage = co_await resources.LoadAsync<TextAsset>("Stages/1-1");
// Awaiting a request that is already done does not suspend; otherwise the routine resumes in the Update
// phase of the frame the asset arrives.
template <class T>
class ResourceRequest final : public ResourceRequestBase {
  public:
    using Callback = std::function<void(std::shared_ptr<const T> asset)>;
    class Awaiter;

    ResourceRequest(Key key, std::string path) : ResourceRequestBase(key, std::move(path), typeid(T)) {}

    // Null until done, and null when done without an asset.
    const std::shared_ptr<const T>& asset() const { return asset_; }

    // Runs `callback` on the main thread once the request is done: at once, inside this call, when it
    // already is. A cancelled request calls nothing. A callback that throws is logged and does not keep
    // the others from running.
    void OnDone(Callback callback) {
        if (!callback || cancelled()) return;
        if (isDone()) {
            Call(callback);
            return;
        }
        callbacks_.push_back(std::move(callback));
    }

  private:
    void OnComplete(std::shared_ptr<const void> asset) override {
        asset_ = std::static_pointer_cast<const T>(std::move(asset));
        std::vector<Callback> callbacks;
        callbacks.swap(callbacks_);
        for (const Callback& callback : callbacks)
            Call(callback);
    }
    void OnCancel() override { callbacks_.clear(); }

    void Call(const Callback& callback) const {
        try {
            callback(asset_);
        } catch (const std::exception& e) {
            Log::Error("Callback for \"" + path() + "\" threw: " + e.what());
        }
    }

    std::shared_ptr<const T> asset_;
    std::vector<Callback> callbacks_;
};

template <class T>
class ResourceRequest<T>::Awaiter {
  public:
    explicit Awaiter(std::shared_ptr<ResourceRequest<T>> request) : request_(std::move(request)) {}

    bool await_ready() const noexcept { return !request_ || request_->isDone(); }
    // The wait runs as a child routine of the awaiting one, so it stops with it like any other child.
    std::coroutine_handle<> await_suspend(Routine::Handle parent) {
        poll_ = WaitUntilDone(request_);
        return Routine::ChildAwaiter{poll_.handle()}.await_suspend(parent);
    }
    std::shared_ptr<const T> await_resume() const { return request_ ? request_->asset() : nullptr; }

  private:
    std::shared_ptr<ResourceRequest<T>> request_;
    Routine poll_;
};

template <class T>
typename ResourceRequest<T>::Awaiter operator co_await(std::shared_ptr<ResourceRequest<T>> request) {
    return typename ResourceRequest<T>::Awaiter(std::move(request));
}

}  // namespace engine
