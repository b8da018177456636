#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"

namespace animtest {

// Takes every animation event, notes it and runs an optional reaction to it.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
  public:
    bool OnAnimationEvent(std::string_view name) override {
        seen.emplace_back(name);
        if (react) react(name);
        return true;
    }
    std::vector<std::string> seen;
    std::function<void(std::string_view)> react;
};

// A widget with an animatable "alpha", like an image fading in.
class Fader : public engine::Component, public engine::AnimatedProperties {
  public:
    bool SetAnimatedFloat(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        ++writes;
        return true;
    }
    float alpha = -1;
    int writes = 0;
};

inline size_t CountLinesWith(const std::vector<engine::LogLine>& lines, std::string_view text) {
    size_t n = 0;
    for (const engine::LogLine& line : lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace animtest
