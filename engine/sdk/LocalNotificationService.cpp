/*
 * Keeps a notification service and a clock that can be called at any time: the constructor sets
 * defaults, and each setter returns to them when given nothing.
 */
#include "engine/sdk/LocalNotificationService.h"

#include <chrono>

#include "engine/sdk/NoLocalNotifications.h"

namespace engine {

LocalNotificationService::LocalNotificationService()
    : sdk_(std::make_shared<NoLocalNotifications>()), clock_(SystemNow) {}

void LocalNotificationService::SetSdk(std::shared_ptr<LocalNotifications> sdk) {
    sdk_ = sdk ? std::move(sdk) : std::make_shared<NoLocalNotifications>();
}

void LocalNotificationService::SetClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock(SystemNow);
}

WallTime LocalNotificationService::SystemNow() {
    // Rounds down to a whole second, so 10.9 reads as 10.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace engine
