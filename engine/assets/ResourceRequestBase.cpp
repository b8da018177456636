/*
 * Moves a request out of pending once only, to done or cancelled, and gives awaiting routines a
 * loop that checks for this each frame.
 */
#include "engine/assets/ResourceRequestBase.h"

#include "engine/runtime/Waits.h"

namespace engine {

ResourceRequestBase::ResourceRequestBase(Key, std::string path, std::type_index type)
    : path_(std::move(path)), type_(type) {}

Routine ResourceRequestBase::WaitUntilDone(std::shared_ptr<const ResourceRequestBase> request) {
    while (!request->isDone())
        co_await NextFrame();
}

void ResourceRequestBase::Complete(std::shared_ptr<const void> asset) {
    if (state_ != State::Pending) return;
    // Set before OnComplete, so a callback running there sees isDone() as true.
    state_ = State::Done;
    OnComplete(std::move(asset));
}

void ResourceRequestBase::Cancel() {
    if (state_ != State::Pending) return;
    state_ = State::Cancelled;
    OnCancel();
}

}  // namespace engine
