#pragma once

#include <cstddef>
#include <memory>

#include "engine/sdk/Vibration.h"

namespace engine {

// The game's way to buzz the phone, reached with world.Get<VibrationService>() or handed to whoever
// needs it. Only a phone vibrates: elsewhere every request is refused, with a line in the log in
// development builds so a missing buzz on desktop is not mistaken for a bug. Starts as on desktop,
// with a device that does nothing; the platform layer marks a phone and puts its motor in.
class VibrationService {
  public:
    // Longer requests are cut to this: a stuck call must not leave the phone buzzing.
    static constexpr int kMaxMilliseconds = 5000;

    VibrationService();

    // None puts back the device that does nothing.
    void SetDevice(std::shared_ptr<Vibration> device);
    Vibration& device() const { return *device_; }
    void SetPhone(bool isPhone) { isPhone_ = isPhone; }
    bool isPhone() const { return isPhone_; }
    // Defaults to how the engine was compiled (assertions on = development).
    void SetDevelopmentBuild(bool development) { developmentBuild_ = development; }
    bool developmentBuild() const { return developmentBuild_; }

    // True when the request went to the device. Durations of zero or less are refused with a warning.
    bool Vibrate(int milliseconds);
    std::size_t refusedCount() const { return refused_; }

  private:
    bool Refuse();

    std::shared_ptr<Vibration> device_;
    std::size_t refused_ = 0;
    bool isPhone_ = false;
    bool developmentBuild_;
};

}  // namespace engine
