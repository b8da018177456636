#include "engine/anim/AnimationEventRelay.h"

namespace engine {

void AnimationEventRelay::On(std::string name, std::function<void()> action) {
    actions_[std::move(name)].push_back(std::move(action));
}

void AnimationEventRelay::Clear(std::string_view name) {
    actions_.erase(std::string(name));
}

bool AnimationEventRelay::OnAnimationEvent(std::string_view name) {
    auto it = actions_.find(std::string(name));
    if (it == actions_.end()) return false;
    // A copy: an action may add or clear actions, or destroy this component's object.
    std::vector<std::function<void()>> actions = it->second;
    for (const auto& action : actions)
        action();
    return true;
}

}  // namespace engine
