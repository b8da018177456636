#pragma once

#include <string>
#include <vector>

namespace engine {

struct BoolCondition {
    std::string parameter;
    bool value = true;
};

// A move from one state (or from any state) to another, taken at the first frame on which every
// condition holds. With no conditions a transition from a state is taken as soon as it is reached.
class AnimatorTransition {
  public:
    AnimatorTransition(std::string from, std::string to, bool anyState);

    AnimatorTransition& When(std::string parameter, bool value);

    bool anyState() const { return anyState_; }
    const std::string& from() const { return from_; }  // empty for an any-state transition
    const std::string& to() const { return to_; }
    const std::vector<BoolCondition>& conditions() const { return conditions_; }

  private:
    std::string from_;
    std::string to_;
    bool anyState_;
    std::vector<BoolCondition> conditions_;
};

}  // namespace engine
