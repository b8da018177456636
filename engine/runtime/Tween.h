#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/Ease.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/TweenLoop.h"

namespace engine {

class TweenRecord;

// A handle to a tween made by TweenEngine. Settings chain, e.g.
//   tweens.Move(transform(), goal, 0.4).SetEase(Ease::OutBack).SetDelay(0.1).OnComplete([this] { Land(); });
// The handle stays valid after the tween ends (it then reads inactive); a default handle names no tween
// and ignores everything.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenRecord> record) : record_(std::move(record)) {}

    Tween& SetEase(Ease ease);
    // Seconds before the tween begins; its start value is read when the delay is over.
    Tween& SetDelay(double seconds);
    // True runs the tween on real time, so it keeps going while the game is paused by the time scale.
    Tween& SetUpdate(bool realTime);
    // Plays the tween `loops` times in all; a negative count repeats until it is killed.
    Tween& SetLoops(int loops, TweenLoop type = TweenLoop::Restart);
    // Runs once the end value has been applied. Replaces any earlier callback; ignored once the tween
    // has ended.
    Tween& OnComplete(std::function<void()> fn);
    // Runs after every frame's value is applied, the last one included (and Kill(true)'s jump).
    Tween& OnUpdate(std::function<void()> fn);

    // Stops the tween where it is, or with complete, jumps it to its end and runs its callbacks.
    void Kill(bool complete = false) const;
    // Waiting for its delay or playing.
    bool IsActive() const;
    // Reached its end, by playing out or by Kill(true).
    bool IsComplete() const;
    // A routine to await: `co_await tween.Wait();` resumes on the first frame after the tween ends.
    Routine Wait() const;

    explicit operator bool() const { return record_ != nullptr; }
    bool operator==(const Tween& other) const { return record_ == other.record_; }

  private:
    std::shared_ptr<TweenRecord> record_;
};

// Waits until the tween has ended, by finishing or by being killed.
Routine WaitForTween(Tween tween);

}  // namespace engine
