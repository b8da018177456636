#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/Ease.h"
#include "engine/runtime/TweenDriver.h"
#include "engine/runtime/TweenLoop.h"
#include "engine/runtime/TweenTarget.h"

namespace engine {

// One tween: its settings, where it is in time, and the driver that writes its value. The engine keeps
// the running ones; Tween handles share them so game code can still ask after one has ended.
class TweenRecord {
  public:
    enum class State { Delayed, Running, Complete, Killed };

    TweenRecord(TweenTarget target, std::unique_ptr<TweenDriver> driver, double duration,
                int64_t createdFrame);
    TweenRecord(const TweenRecord&) = delete;
    TweenRecord& operator=(const TweenRecord&) = delete;

    const TweenTarget& target() const { return target_; }
    int64_t createdFrame() const { return createdFrame_; }
    State state() const { return state_; }
    bool active() const { return state_ == State::Delayed || state_ == State::Running; }
    bool realTime() const { return realTime_; }

    void SetEase(Ease ease) { ease_ = ease; }
    // Only counts before the tween begins.
    void SetDelay(double seconds) { delay_ = seconds > 0 ? seconds : 0; }
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    // loops < 0 repeats until killed.
    void SetLoops(int loops, TweenLoop type);
    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    void SetOnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }

    void Advance(double delta);
    // With complete, the tween jumps to its end value and its callbacks run as if it had finished.
    void Kill(bool complete);
    // Drops the driver and callbacks of an ended tween, and whatever they hold. Only called by the
    // engine between frames' work, never while one of them may be running.
    void Release();

  private:
    void Begin();
    void Finish();
    void RunUpdate();
    void Stop();
    float LoopProgress(double elapsed) const;
    float FinalProgress() const;
    bool Endless() const { return loops_ < 0; }

    TweenTarget target_;
    std::unique_ptr<TweenDriver> driver_;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;  // since creation, delay included
    int64_t createdFrame_;
    int loops_ = 1;
    TweenLoop loopType_ = TweenLoop::Restart;
    Ease ease_ = kDefaultEase;
    State state_ = State::Delayed;
    bool realTime_ = false;
};

}  // namespace engine
