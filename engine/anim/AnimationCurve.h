#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class Interpolation {
    Linear,
    Smooth,  // eases out of each key and into the next
    Step,    // holds each key's value until the next key
};

struct Keyframe {
    double time = 0;  // seconds into the state
    glm::vec3 value{0.0f};
};

// Keyed values over a state's time, held flat before the first key and after the last. Two keys at
// the same time make a jump.
class AnimationCurve {
  public:
    void AddKey(double time, const glm::vec3& value);
    void SetInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }
    Interpolation interpolation() const { return interpolation_; }
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    glm::vec3 Evaluate(double time) const;

  private:
    std::vector<Keyframe> keys_;  // by time; equal times in the order they were added
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace engine
