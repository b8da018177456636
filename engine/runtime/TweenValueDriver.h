#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/runtime/TweenDriver.h"

namespace engine {

inline float TweenInterpolate(float from, float to, float t) {
    return glm::mix(from, to, t);
}

inline glm::vec3 TweenInterpolate(const glm::vec3& from, const glm::vec3& to, float t) {
    return glm::mix(from, to, t);
}

inline glm::vec4 TweenInterpolate(const glm::vec4& from, const glm::vec4& to, float t) {
    return glm::mix(from, to, t);
}

// Rotations turn the short way round: q and -q are the same rotation, so the end is flipped onto the
// start's hemisphere before the arc is taken.
inline glm::quat TweenInterpolate(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(glm::slerp(from, end, t));
}

// Tweens any value that has a TweenInterpolate through a getter and a setter. The end may instead be
// worked out when the tween begins (a look-at target depends on where the object is by then).
template <class T>
class TweenValueDriver final : public TweenDriver {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    TweenValueDriver(Getter get, Setter set, const T& end, Getter endAtBegin = {})
        : get_(std::move(get)), set_(std::move(set)), endAtBegin_(std::move(endAtBegin)), end_(end) {}

    void Begin() override {
        start_ = get_();
        if (endAtBegin_) end_ = endAtBegin_();
    }
    void Apply(float eased) override { set_(TweenInterpolate(start_, end_, eased)); }

  private:
    Getter get_;
    Setter set_;
    Getter endAtBegin_;
    T start_{};
    T end_;
};

}  // namespace engine
