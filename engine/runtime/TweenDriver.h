#pragma once

namespace engine {

// The value side of a tween: reads where the value starts when the tween begins, then writes the value
// for each eased progress (which Back and Elastic carry past 0..1).
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased) = 0;
};

}  // namespace engine
