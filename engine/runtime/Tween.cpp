/*
 * Forwards each call on a tween handle to its record; a handle without one ignores setters and
 * reads as neither active nor complete. Setters return the handle so calls can be chained.
 */
#include "engine/runtime/Tween.h"

#include "engine/runtime/TweenRecord.h"
#include "engine/runtime/Waits.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (record_) record_->SetEase(ease);
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (record_) record_->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (record_) record_->SetRealTime(realTime);
    return *this;
}

Tween& Tween::SetLoops(int loops, TweenLoop type) {
    if (record_) record_->SetLoops(loops, type);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // Callbacks are dropped once the tween is no longer active.
    if (record_ && record_->active()) record_->SetOnComplete(std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (record_ && record_->active()) record_->SetOnUpdate(std::move(fn));
    return *this;
}

void Tween::Kill(bool complete) const {
    if (record_) record_->Kill(complete);
}

bool Tween::IsActive() const {
    return record_ && record_->active();
}

bool Tween::IsComplete() const {
    return record_ && record_->state() == TweenRecord::State::Complete;
}

Routine Tween::Wait() const {
    return WaitForTween(*this);
}

// Takes the tween by value so the coroutine frame holds its own handle across waits. It polls once
// a frame and ends when the tween is inactive, completed or not.
Routine WaitForTween(Tween tween) {
    while (tween.IsActive())
        co_await NextFrame();
}

}  // namespace engine
