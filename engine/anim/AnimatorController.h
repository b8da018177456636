#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

struct BoolParameter {
    std::string name;
    bool defaultValue = false;
};

// The shape of an animated thing: its states, parameters and transitions. Built once in code, then
// shared read-only by every animator that plays it (hold it in a shared_ptr<const …>).
class AnimatorController {
  public:
    // The first state added is where an animator starts unless SetDefaultState names another.
    AnimatorState& AddState(std::string name, double duration);
    void SetDefaultState(std::string name);
    void AddBool(std::string name, bool defaultValue = false);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    // Checked before the transitions from the current state; never taken into the state already playing.
    AnimatorTransition& AddAnyStateTransition(std::string to);

    int FindState(std::string_view name) const;  // -1 when not declared
    const AnimatorState& state(int index) const { return states_[static_cast<size_t>(index)]; }
    size_t stateCount() const { return states_.size(); }
    int defaultState() const;  // -1 when there are no states
    int FindBool(std::string_view name) const;
    const std::vector<BoolParameter>& bools() const { return bools_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

    // Names that point nowhere (next states, transition ends, condition parameters), one line each.
    std::vector<std::string> Problems() const;

  private:
    std::deque<AnimatorState> states_;
    std::string defaultState_;
    std::vector<BoolParameter> bools_;
    std::deque<AnimatorTransition> transitions_;
};

}  // namespace engine
