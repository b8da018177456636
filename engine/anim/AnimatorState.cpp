/*
 * Fills in one animation state through setters that can be chained, bringing durations, speeds and
 * event times into range as they are stored.
 */
#include "engine/anim/AnimatorState.h"

#include <algorithm>

namespace engine {

AnimatorState::AnimatorState(std::string name, double duration)
    : name_(std::move(name)), duration_(std::max(0.0, duration)) {}

AnimatorState& AnimatorState::SetLooping(bool looping) {
    looping_ = looping;
    return *this;
}

AnimatorState& AnimatorState::SetNext(std::string state) {
    next_ = std::move(state);
    return *this;
}

AnimatorState& AnimatorState::SetSpeed(double speed) {
    // Playing backwards is not supported; a negative speed holds the state still.
    speed_ = std::max(0.0, speed);
    return *this;
}

AnimatorState& AnimatorState::AddEvent(double seconds, std::string name, std::string targetPath) {
    // With a duration of 2, an event asked for at 2.5 is stored at 2.
    double time = std::clamp(seconds, 0.0, duration_);
    // Finding the first later event puts a new one behind those at the same time, so ties keep the
    // order they were added in.
    auto after = std::upper_bound(events_.begin(), events_.end(), time,
                                  [](double t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(after, AnimationEvent{time, std::move(name), std::move(targetPath)});
    return *this;
}

AnimatorState& AnimatorState::AddEventNormalized(double normalizedTime, std::string name,
                                                 std::string targetPath) {
    // With a duration of 2, 0.25 becomes 0.5 seconds.
    return AddEvent(normalizedTime * duration_, std::move(name), std::move(targetPath));
}

AnimationTrack& AnimatorState::AddTrack(AnimationTrack track) {
    return tracks_.emplace_back(std::move(track));
}

}  // namespace engine
