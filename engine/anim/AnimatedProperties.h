#pragma once

#include <string_view>

namespace engine {

// Mixed into a component whose float properties ("alpha", "fillAmount", …) animation tracks may drive.
// Returns whether `property` is one of this component's; the animator offers each value to every such
// component on the track's target and reports a property none of them takes.
class AnimatedProperties {
  public:
    virtual ~AnimatedProperties() = default;
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

}  // namespace engine
