#pragma once

namespace engine {

// A motor that buzzes the device. Implementations just do as asked; VibrationService decides whether
// a request reaches them at all.
class Vibration {
  public:
    virtual ~Vibration() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
