/*
 * Filters vibration requests before they reach the device: the duration is checked first, then
 * whether this is a phone, and what passes is capped. Each refusal goes through Refuse, which
 * counts it and supplies the false result.
 */
#include "engine/sdk/VibrationService.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/sdk/NullVibration.h"

namespace engine {

VibrationService::VibrationService()
    : device_(std::make_shared<NullVibration>()),
#ifdef NDEBUG
      developmentBuild_(false)
#else
      developmentBuild_(true)
#endif
{
}

void VibrationService::SetDevice(std::shared_ptr<Vibration> device) {
    // device_ is never left null, which device() and Vibrate rely on when they dereference it.
    device_ = device ? std::move(device) : std::make_shared<NullVibration>();
}

bool VibrationService::Vibrate(int milliseconds) {
    // Tested ahead of the phone check, so a bad duration is warned about on desktop and in release
    // builds too.
    if (milliseconds <= 0) {
        Log::Warning("Vibrate(" + std::to_string(milliseconds) +
                     " ms) refused: the duration must be positive");
        return Refuse();
    }
    if (!isPhone_) {
        if (developmentBuild_)
            Log::Info("Vibrate(" + std::to_string(milliseconds) + " ms) refused: not running on a phone");
        return Refuse();
    }
    // A request for 8000 ms reaches the device as 5000 and still counts as accepted.
    device_->Vibrate(milliseconds < kMaxMilliseconds ? milliseconds : kMaxMilliseconds);
    return true;
}

bool VibrationService::Refuse() {
    ++refused_;
    return false;
}

}  // namespace engine
