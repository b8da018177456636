#pragma once

#include <string>

#include "engine/sdk/LocalNotifications.h"

namespace engine {

// A device without a notification service: nothing is ever scheduled.
class NoLocalNotifications : public LocalNotifications {
  public:
    void RegisterChannel(const NotificationChannel& /*channel*/) override {}
    bool Schedule(const std::string& /*channelId*/, const LocalNotification& /*notification*/) override {
        return false;
    }
    void CancelAllScheduled() override {}
    void RemoveAllShown() override {}
};

}  // namespace engine
