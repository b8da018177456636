#pragma once

#include <string_view>

namespace engine {

// Mixed into a component that offers operations to animation events. The animator calls every
// receiver on the event's target object; each answers whether `name` is one of its operations, so an
// event nobody knows can be reported instead of vanishing.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
