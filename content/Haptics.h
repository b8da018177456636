#pragma once

#include <cstdint>

#include "core/Enums.h"

namespace engine {
class World;
}

// The haptic contract: a request names a kind and becomes one pulse of the device, only on a phone
// and only while vibration is enabled. The enabled flag lives for the whole run (one per world here,
// so every test starts with it set) and the settings screen keeps it in step with the saved setting.
class Haptics {
  public:
    explicit Haptics(engine::World& world) : world_(world) {}

    // The pulse the current world's device is asked for, if any; true when it reached the device.
    static bool Haptic(Enums::HAPTICS type);
    static bool Vibrate(int64_t milliseconds);
    static void SetHapticsActive(bool active);
    static bool HapticsActive();

    // LIGHT 50 ms, MEDIUM 100 ms, HEAVY 250 ms, anything else 100 ms.
    static int PulseMilliseconds(Enums::HAPTICS type);

    bool Request(Enums::HAPTICS type) { return Pulse(PulseMilliseconds(type)); }
    bool Pulse(int64_t milliseconds);
    bool active() const { return active_; }
    void active(bool value) { active_ = value; }

  private:
    engine::World& world_;
    bool active_ = true;
};
