#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

namespace engine {

// Turns animation events into callbacks, for objects whose reaction is wired up in code rather than
// written as a component of its own (a screen telling its controller that it finished closing).
class AnimationEventRelay : public Component, public AnimationEventReceiver {
  public:
    void On(std::string name, std::function<void()> action);
    void Clear(std::string_view name);

    bool OnAnimationEvent(std::string_view name) override;

  private:
    std::unordered_map<std::string, std::vector<std::function<void()>>> actions_;
};

}  // namespace engine
