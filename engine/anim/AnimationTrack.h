#pragma once

#include <string>

#include "engine/anim/AnimationCurve.h"

namespace engine {

enum class TrackProperty { LocalPosition, LocalScale, LocalEulerAngles, Float };

// One animated value of a state: a transform channel of the animated object or of a descendant
// ("Panel/Title", found with Object::Find), or a named float of its components.
class AnimationTrack {
  public:
    static AnimationTrack LocalPosition(std::string path = "");
    static AnimationTrack LocalScale(std::string path = "");
    static AnimationTrack LocalEulerAngles(std::string path = "");  // degrees, keyed as written
    static AnimationTrack Float(std::string path, std::string property);

    AnimationTrack& Key(double seconds, const glm::vec3& value);
    AnimationTrack& Key(double seconds, float value);
    AnimationTrack& SetInterpolation(Interpolation interpolation);

    TrackProperty property() const { return property_; }
    const std::string& path() const { return path_; }
    const std::string& floatName() const { return floatName_; }
    const AnimationCurve& curve() const { return curve_; }
    glm::vec3 Sample(double seconds) const { return curve_.Evaluate(seconds); }

  private:
    AnimationTrack(TrackProperty property, std::string path, std::string floatName);

    TrackProperty property_;
    std::string path_;
    std::string floatName_;
    AnimationCurve curve_;
};

}  // namespace engine
