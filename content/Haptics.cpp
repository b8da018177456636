#include "content/Haptics.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/sdk/VibrationService.h"

namespace {

Haptics* Current() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? &world->Get<Haptics>() : nullptr;
}

}  // namespace

bool Haptics::Haptic(Enums::HAPTICS type) {
    Haptics* haptics = Current();
    return haptics && haptics->Request(type);
}

bool Haptics::Vibrate(int64_t milliseconds) {
    Haptics* haptics = Current();
    return haptics && haptics->Pulse(milliseconds);
}

void Haptics::SetHapticsActive(bool active) {
    if (Haptics* haptics = Current()) haptics->active(active);
}

bool Haptics::HapticsActive() {
    Haptics* haptics = Current();
    return haptics && haptics->active();
}

int Haptics::PulseMilliseconds(Enums::HAPTICS type) {
    switch (type) {
        case Enums::HAPTICS::LIGHT:
            return 50;
        case Enums::HAPTICS::MEDIUM:
            return 100;
        case Enums::HAPTICS::HEAVY:
            return 250;
        default:
            return 100;
    }
}

bool Haptics::Pulse(int64_t milliseconds) {
    if (!active_) return false;
    // The service refuses anything but a phone, and cuts overlong pulses; narrowing after the cut
    // keeps a huge 64-bit request from wrapping into a short or negative one.
    const int64_t capped = std::min<int64_t>(milliseconds, engine::VibrationService::kMaxMilliseconds);
    return world_.Get<engine::VibrationService>().Vibrate(int(capped));
}
