#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace engine {

struct AnimationEvent {
    double time = 0;         // seconds into the state, within 0..duration
    std::string name;        // the operation asked of the receivers
    std::string targetPath;  // a descendant of the animated object; empty for the object itself
};

// One state of a controller: how long a pass lasts, what happens at its end, the events on its
// timeline and the values it animates. Built once in code and then only read.
class AnimatorState {
  public:
    AnimatorState(std::string name, double duration);

    AnimatorState& SetLooping(bool looping = true);
    // Where a non-looping state goes by itself once it ends.
    AnimatorState& SetNext(std::string state);
    AnimatorState& SetSpeed(double speed);
    AnimatorState& AddEvent(double seconds, std::string name, std::string targetPath = "");
    AnimatorState& AddEventNormalized(double normalizedTime, std::string name, std::string targetPath = "");
    // The reference stays valid while the state lives, so keys can be added through it.
    AnimationTrack& AddTrack(AnimationTrack track);

    const std::string& name() const { return name_; }
    double duration() const { return duration_; }
    // A state without length cannot loop: it is over as soon as it starts.
    bool looping() const { return looping_ && duration_ > 0; }
    const std::string& next() const { return next_; }
    double speed() const { return speed_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // by time
    const std::deque<AnimationTrack>& tracks() const { return tracks_; }

  private:
    std::string name_;
    double duration_;
    bool looping_ = false;
    std::string next_;
    double speed_ = 1;
    std::vector<AnimationEvent> events_;
    std::deque<AnimationTrack> tracks_;
};

}  // namespace engine
