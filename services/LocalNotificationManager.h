#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "services/PushNotificationMessages.h"

// Brings the player back: a reminder a day after the game goes to the background, and none left
// waiting or on screen once the player is back. The texts are drawn once per run.
class LocalNotificationManager : public SingletonComponent<LocalNotificationManager> {
  public:
    static constexpr std::int32_t notificationId = 10019;
    static constexpr const char* channelIdAndroid = "com.rv.koz.sdk.ANDROID";
    static constexpr const char* channelIdiOS = "com.rv.koz.sdk.IOS";

    std::string title;
    std::string body;
    std::shared_ptr<const PushNotificationMessages> messages;

    void ClearNotification();
    void SetMessages();
    std::string GetitleMessage(int i) const;
    std::string GetBodyMessage(int i) const;
    void SetNotification(const std::string& newTitle, const std::string& newBody);
    void SetOneDayNotificaiton();
    // The phone asks for permission on its own when the channel is first used.
    void RequestAuthorization() {}

    // Public because a platform may report the same change twice; the world passes on each change.
    void OnApplicationPause(bool paused) override;

  protected:
    void Start() override;
};
