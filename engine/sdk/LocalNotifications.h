#pragma once

#include <string>

#include "engine/sdk/LocalNotification.h"
#include "engine/sdk/NotificationChannel.h"

namespace engine {

// The device's notification service as the game sees it: notifications that appear at a set moment,
// whether or not the game is still running. Everything is called on the main thread.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;

    // Creates the channel, or updates it when one with that id exists.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // True when the notification will appear at its time. False when it never will: the channel was
    // never registered, the player turned notifications off, the device has no way to fire it.
    virtual bool Schedule(const std::string& channelId, const LocalNotification& notification) = 0;
    // Every notification of the app not yet shown.
    virtual void CancelAllScheduled() = 0;
    // Every notification of the app still on screen or in the tray.
    virtual void RemoveAllShown() = 0;
};

}  // namespace engine
