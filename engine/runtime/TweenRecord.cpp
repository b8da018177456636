#include "engine/runtime/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Durations arrive as float literals as often as doubles; a microsecond-scale allowance keeps a 0.1f
// tween stepped at 60 Hz from spilling into a seventh frame.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

TweenRecord::TweenRecord(TweenTarget target, std::unique_ptr<TweenDriver> driver, double duration,
                         int64_t createdFrame)
    : target_(std::move(target)),
      driver_(std::move(driver)),
      duration_(duration > 0 ? duration : 0),
      createdFrame_(createdFrame) {}

void TweenRecord::SetLoops(int loops, TweenLoop type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
}

void TweenRecord::Advance(double delta) {
    if (!active()) return;
    if (!target_.Alive()) {
        Stop();
        return;
    }
    elapsed_ += delta;
    if (state_ == State::Delayed) {
        if (elapsed_ + kTimeEpsilon < delay_) return;
        Begin();
    }
    // The delay counts as over a hair early, so what has played may be a rounding error below zero.
    double played = std::max(0.0, elapsed_ - delay_);
    if (!Endless() && played + kTimeEpsilon >= duration_ * loops_) {
        Finish();
        return;
    }
    driver_->Apply(Evaluate(ease_, LoopProgress(played)));
    if (active() && onUpdate_) RunUpdate();
}

void TweenRecord::Kill(bool complete) {
    if (!active()) return;
    if (complete && target_.Alive()) {
        if (state_ == State::Delayed) Begin();
        Finish();
        return;
    }
    Stop();
}

void TweenRecord::Begin() {
    state_ = State::Running;
    driver_->Begin();
}

void TweenRecord::Finish() {
    driver_->Apply(Evaluate(ease_, FinalProgress()));
    // Marked complete before any callback, so a callback that kills or waits on this tween sees it done.
    state_ = State::Complete;
    auto onUpdate = std::move(onUpdate_);
    auto onComplete = std::move(onComplete_);
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
}

void TweenRecord::RunUpdate() {
    // Held outside the record while it runs: the callback may kill this tween or set a new callback.
    auto onUpdate = std::move(onUpdate_);
    onUpdate();
    if (active() && !onUpdate_) onUpdate_ = std::move(onUpdate);
}

void TweenRecord::Stop() {
    state_ = State::Killed;
}

void TweenRecord::Release() {
    driver_.reset();
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

float TweenRecord::LoopProgress(double played) const {
    if (duration_ <= 0) return 1.0f;
    double cycles = played / duration_;
    double index = std::floor(cycles);
    double t = cycles - index;
    bool backwards = loopType_ == TweenLoop::Yoyo && std::fmod(index, 2.0) != 0.0;
    return float(backwards ? 1.0 - t : t);
}

float TweenRecord::FinalProgress() const {
    // A yoyo that went out and back an even number of times rests at its start.
    bool atStart = loopType_ == TweenLoop::Yoyo && !Endless() && loops_ % 2 == 0;
    return atStart ? 0.0f : 1.0f;
}

}  // namespace engine
