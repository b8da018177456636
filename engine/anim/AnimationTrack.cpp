/*
 * Builds tracks through one factory per kind of property and passes their keys on to the curve.
 * Key and SetInterpolation return the track itself, so a whole track can be written as one chained
 * expression.
 */
#include "engine/anim/AnimationTrack.h"

namespace engine {

AnimationTrack::AnimationTrack(TrackProperty property, std::string path, std::string floatName)
    : property_(property), path_(std::move(path)), floatName_(std::move(floatName)) {}

AnimationTrack AnimationTrack::LocalPosition(std::string path) {
    return AnimationTrack(TrackProperty::LocalPosition, std::move(path), "");
}

AnimationTrack AnimationTrack::LocalScale(std::string path) {
    return AnimationTrack(TrackProperty::LocalScale, std::move(path), "");
}

AnimationTrack AnimationTrack::LocalEulerAngles(std::string path) {
    return AnimationTrack(TrackProperty::LocalEulerAngles, std::move(path), "");
}

AnimationTrack AnimationTrack::Float(std::string path, std::string property) {
    return AnimationTrack(TrackProperty::Float, std::move(path), std::move(property));
}

AnimationTrack& AnimationTrack::Key(double seconds, const glm::vec3& value) {
    curve_.AddKey(seconds, value);
    return *this;
}

AnimationTrack& AnimationTrack::Key(double seconds, float value) {
    // The number fills all three components: on a scale track that means uniform scaling, while
    // for a Float track the animator reads back x alone.
    curve_.AddKey(seconds, glm::vec3(value));
    return *this;
}

AnimationTrack& AnimationTrack::SetInterpolation(Interpolation interpolation) {
    curve_.SetInterpolation(interpolation);
    return *this;
}

}  // namespace engine
