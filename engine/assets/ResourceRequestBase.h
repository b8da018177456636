#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/runtime/Routine.h"

namespace engine {

class Resources;

// The part of an asynchronous load that does not depend on the asset's type. Lives on the main thread
// only: the worker never sees a request, just the job it was made for.
class ResourceRequestBase {
  public:
    // Only Resources makes requests; a request made anywhere else would never complete.
    class Key {
        Key() = default;
        friend class Resources;
    };

    ResourceRequestBase(Key, std::string path, std::type_index type);
    virtual ~ResourceRequestBase() = default;
    ResourceRequestBase(const ResourceRequestBase&) = delete;
    ResourceRequestBase& operator=(const ResourceRequestBase&) = delete;

    // The path as it was asked for.
    const std::string& path() const { return path_; }
    std::type_index assetType() const { return type_; }
    // True once the load is over: with the asset, with none (missing, wrong type, unreadable) or cancelled.
    bool isDone() const { return state_ != State::Pending; }
    // The world shut down before the load was delivered; no callback ran and none will.
    bool cancelled() const { return state_ == State::Cancelled; }
    // A single file has no useful middle ground, so this is 0 until the asset is delivered, then 1.
    float progress() const { return state_ == State::Done ? 1.0f : 0.0f; }

    // Polls once a frame until the request is over; what awaiting a request runs.
    static Routine WaitUntilDone(std::shared_ptr<const ResourceRequestBase> request);

  protected:
    virtual void OnComplete(std::shared_ptr<const void> asset) = 0;
    virtual void OnCancel() = 0;

  private:
    friend class Resources;
    enum class State { Pending, Done, Cancelled };

    // `asset` is null or of assetType().
    void Complete(std::shared_ptr<const void> asset);
    void Cancel();

    std::string path_;
    std::type_index type_;
    State state_ = State::Pending;
};

}  // namespace engine
