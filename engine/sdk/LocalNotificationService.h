#pragma once

#include <functional>
#include <memory>

#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/WallTime.h"

namespace engine {

// Where game code finds the notification service: world.Get<LocalNotificationService>().sdk(), and
// the wall clock its fire times are reckoned on. Starts with no service and the system clock; the
// platform puts its own in, and the headless runner a recorder on the virtual clock.
class LocalNotificationService {
  public:
    using Clock = std::function<WallTime()>;

    LocalNotificationService();

    LocalNotifications& sdk() { return *sdk_; }
    // None puts back the service that schedules nothing.
    void SetSdk(std::shared_ptr<LocalNotifications> sdk);

    WallTime Now() const { return clock_(); }
    // None puts back the system clock.
    void SetClock(Clock clock);

  private:
    static WallTime SystemNow();

    std::shared_ptr<LocalNotifications> sdk_;
    Clock clock_;
};

}  // namespace engine
