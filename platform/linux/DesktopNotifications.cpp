/*
 * Turns reminders into systemd-run, systemctl and notify-send command lines and hands them to the
 * runner given at construction. A channel has to be registered before Schedule can use it;
 * Schedule then checks the session, stops the older timer and starts the new one. Every command
 * works on the one fixed unit name, so a new reminder takes the place of a waiting one. Cancelling
 * stops the unit's timer, while taking a shown notification down stops its service.
 */
#include "platform/linux/DesktopNotifications.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {

// systemctl's answer for a unit that is not loaded: nothing of ours was waiting.
constexpr int kNotLoaded = 5;

// An empty suffix gives the bare name that systemd-run takes; ".timer" gives
// "checkpoint-reminder.timer" for systemctl.
std::string Unit(std::string_view suffix) {
    return std::string(DesktopNotifications::kUnit) + std::string(suffix);
}

// Importance 2 gives "low" and 3 gives "normal"; nothing is sent as critical.
const char* Urgency(const NotificationChannel& channel) {
    return channel.importance <= 2 ? "low" : "normal";
}

}  // namespace

DesktopNotifications::DesktopNotifications(UserSession session, Runner runner)
    : session_(session), runner_(std::move(runner)) {}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the channel stored under it.
    channels_[channel.id] = channel;
}

bool DesktopNotifications::Schedule(const std::string& channelId, const LocalNotification& notification) {
    const auto channel = channels_.find(channelId);
    if (channel == channels_.end()) {
        Log::Warning("Reminder not set: no notification channel " + channelId);
        return false;
    }
    // The channel and session checks come before the stop, so a refusal by either leaves an
    // earlier reminder waiting.
    if (!CanFire()) return false;
    // The name is ours alone; whatever still holds it is an older reminder.
    Stop(".timer");
    const int status = runner_(TimerCommand(channel->second, notification));
    if (status != 0) {
        Log::Warning("Reminder not set: systemd-run answered " + std::to_string(status));
        return false;
    }
    return true;
}

void DesktopNotifications::CancelAllScheduled() {
    // Asks the session directly rather than through CanFire, so cancelling on a desktop without
    // timers logs nothing.
    if (session_.Missing().empty()) Stop(".timer");
}

void DesktopNotifications::RemoveAllShown() {
    if (session_.Missing().empty()) Stop(".service");
}

std::vector<std::string> DesktopNotifications::TimerCommand(const NotificationChannel& channel,
                                                            const LocalNotification& notification) const {
    // The first "--" ends systemd-run's options and the second ends notify-send's, so a title such
    // as "-5 lives" is read as text. --collect unloads the unit even after a failure, which frees
    // the name for the next reminder. Only the body has its markup escaped, but both texts pass
    // through systemd's dollar expansion.
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + Unit(""),
            "--description=" + std::string(kAppName) + " reminder",
            "--on-calendar=" + CalendarTime(notification.fireTime),
            "--timer-property=AccuracySec=1s",
            "--",
            "notify-send",
            "--app-name=" + std::string(kAppName),
            std::string("--urgency=") + Urgency(channel),
            "--wait",
            "--",
            EscapeDollars(notification.title),
            EscapeDollars(EscapeMarkup(notification.body))};
}

std::vector<std::string> DesktopNotifications::StopCommand(std::string_view unitSuffix) {
    return {"systemctl", "--user", "--quiet", "stop", Unit(unitSuffix)};
}

std::string DesktopNotifications::CalendarTime(WallTime time) {
    std::string text = FormatWallTime(time);  // 2024-05-02T10:00:00Z
    // Index 10 is the "T" between date and time. The zone is spelled out because systemd reads a
    // time without one as local.
    text[10] = ' ';
    text.pop_back();
    return text + " UTC";
}

std::string DesktopNotifications::EscapeMarkup(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Each input character is looked at once, so the ampersand of an entity written here is
        // not escaped again.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string DesktopNotifications::EscapeDollars(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // "$5" becomes "$$5", which systemd turns back into "$5".
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

bool DesktopNotifications::CanFire() {
    const std::string missing = session_.Missing();
    if (missing.empty()) return true;
    if (!toldCannotFire_) {
        Log::Warning("Reminders cannot fire on this desktop: " + missing);
        toldCannotFire_ = true;
    }
    return false;
}

void DesktopNotifications::Stop(std::string_view unitSuffix) {
    // A failure is only logged: Schedule goes on to start its timer whatever the answer was.
    const int status = runner_(StopCommand(unitSuffix));
    if (status != 0 && status != kNotLoaded)
        Log::Warning("Could not stop " + Unit(unitSuffix) + ": systemctl answered " + std::to_string(status));
}

}  // namespace engine
