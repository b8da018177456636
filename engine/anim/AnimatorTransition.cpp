/*
 * Stores a transition's two ends and its conditions; each When appends one more bool test and can
 * be chained.
 */
#include "engine/anim/AnimatorTransition.h"

namespace engine {

AnimatorTransition::AnimatorTransition(std::string from, std::string to, bool anyState)
    : from_(std::move(from)), to_(std::move(to)), anyState_(anyState) {}

AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
    conditions_.push_back(BoolCondition{std::move(parameter), value});
    return *this;
}

}  // namespace engine
