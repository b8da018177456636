#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/LocalNotifications.h"
#include "platform/linux/UserSession.h"

namespace engine {

// Notifications on a Linux desktop. A reminder must appear when the game is long closed, so each one
// is a transient timer of the user's systemd, named as the game's own, that runs notify-send (the
// freedesktop notification service over the session bus) at its time. notify-send waits while the
// notification is up, so stopping the timer's service takes the notification off the screen too.
// Every helper is started from an argument vector, never through a shell.
class DesktopNotifications : public LocalNotifications {
  public:
    // Runs a helper and answers its exit status (ProcessRunner::Run, or a recorder in tests).
    using Runner = std::function<int(const std::vector<std::string>& argv)>;

    static constexpr std::string_view kUnit = "checkpoint-reminder";
    static constexpr std::string_view kAppName = "Checkpoint";

    DesktopNotifications(UserSession session, Runner runner);

    void RegisterChannel(const NotificationChannel& channel) override;
    bool Schedule(const std::string& channelId, const LocalNotification& notification) override;
    void CancelAllScheduled() override;
    void RemoveAllShown() override;

    // The commands, for the tests and the log.
    std::vector<std::string> TimerCommand(const NotificationChannel& channel,
                                          const LocalNotification& notification) const;
    static std::vector<std::string> StopCommand(std::string_view unitSuffix);
    // "2024-05-02 10:00:00 UTC", as systemd reads a calendar moment.
    static std::string CalendarTime(WallTime time);
    // Notification bodies may carry markup; ours are plain text, so <, > and & are written as entities.
    static std::string EscapeMarkup(std::string_view text);
    // systemd expands $NAME in a service's command line; $$ is a plain dollar.
    static std::string EscapeDollars(std::string_view text);

  private:
    // False, saying why once per run, when reminders cannot fire on this desktop.
    bool CanFire();
    void Stop(std::string_view unitSuffix);

    UserSession session_;
    Runner runner_;
    std::map<std::string, NotificationChannel> channels_;
    bool toldCannotFire_ = false;
};

}  // namespace engine
