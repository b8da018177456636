/*
 * Keeps keys sorted as they are added, then finds the pair around a time by binary search and
 * blends between them.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

namespace {
bool KeyBefore(double time, const Keyframe& key) {
    return time < key.time;
}
}  // namespace

void AnimationCurve::AddKey(double time, const glm::vec3& value) {
    // upper_bound puts a key behind those with an equal time, so at a jump the later-added value
    // wins from that instant on.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time, KeyBefore);
    keys_.insert(at, Keyframe{time, value});
}

glm::vec3 AnimationCurve::Evaluate(double time) const {
    if (keys_.empty()) return glm::vec3(0.0f);
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time, KeyBefore);
    if (after == keys_.begin()) return keys_.front().value;
    if (after == keys_.end()) return keys_.back().value;
    const Keyframe& from = *(after - 1);
    const Keyframe& to = *after;
    // Here from.time <= time < to.time, so the divisor is above zero.
    double u = (time - from.time) / (to.time - from.time);
    switch (interpolation_) {
        case Interpolation::Step:
            return from.value;
        case Interpolation::Smooth:
            // Flat at both ends: 0.25 becomes 0.15625, while 0.5 stays 0.5.
            u = u * u * (3.0 - 2.0 * u);
            break;
        case Interpolation::Linear:
            break;
    }
    return glm::mix(from.value, to.value, static_cast<float>(u));
}

}  // namespace engine
