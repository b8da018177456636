/*
 * Collects a controller's states, bools and transitions and looks them up by name. Transitions and
 * next states are kept as plain names, so they may mention states that are added later. Building
 * reports only a repeated state name; Problems looks up the stored names afterwards and describes
 * those that find nothing.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/platform/Log.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string name, double duration) {
    int existing = FindState(name);
    if (existing >= 0) {
        // The new duration is dropped, and settings chained onto the returned reference change the
        // first state.
        Log::Error("AnimatorController: state \"" + name + "\" declared twice; keeping the first");
        return states_[static_cast<size_t>(existing)];
    }
    // A deque keeps references to its elements valid as it grows at the end, so a state can still
    // be filled in after others are added.
    return states_.emplace_back(std::move(name), duration);
}

void AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    int existing = FindBool(name);
    if (existing >= 0) {
        // A repeated bool takes the newer default but keeps its index, unlike a repeated state,
        // where the first declaration wins.
        bools_[static_cast<size_t>(existing)].defaultValue = defaultValue;
        return;
    }
    bools_.push_back(BoolParameter{std::move(name), defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    return transitions_.emplace_back(std::move(from), std::move(to), false);
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return transitions_.emplace_back("", std::move(to), true);
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name() == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultState() const {
    if (states_.empty()) return -1;
    // A default name that matches no state falls back to index 0, so -1 comes back only for a
    // controller without states.
    int named = defaultState_.empty() ? -1 : FindState(defaultState_);
    return named >= 0 ? named : 0;
}

int AnimatorController::FindBool(std::string_view name) const {
    for (size_t i = 0; i < bools_.size(); ++i)
        if (bools_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    auto missingState = [&](const std::string& name, const std::string& where) {
        if (FindState(name) < 0) problems.push_back(where + " names undeclared state \"" + name + "\"");
    };
    if (!defaultState_.empty()) missingState(defaultState_, "the default state");
    for (const AnimatorState& state : states_)
        if (!state.next().empty()) missingState(state.next(), "state \"" + state.name() + "\" next");
    for (const AnimatorTransition& t : transitions_) {
        std::string where = "transition " +
                            (t.anyState() ? std::string("from any state") : "\"" + t.from() + "\"") +
                            " to \"" + t.to() + "\"";
        if (!t.anyState()) missingState(t.from(), where);
        missingState(t.to(), where);
        // Without a condition it would hold on every check, whatever state is playing.
        if (t.anyState() && t.conditions().empty()) problems.push_back(where + " has no condition");
        for (const BoolCondition& c : t.conditions())
            if (FindBool(c.parameter) < 0)
                problems.push_back(where + " tests undeclared bool \"" + c.parameter + "\"");
    }
    return problems;
}

}  // namespace engine
