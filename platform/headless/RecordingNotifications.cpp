/*
 * Holds notifications in two lists and moves them from scheduled to shown lazily: passing time
 * alone moves nothing, but reading, cancelling, clearing or reporting first runs Deliver. The wall
 * clock is a start moment plus the unscaled seconds counted since then, so it follows the engine
 * clock and not the machine's. Scheduling only appends, even when the fire time has already
 * passed.
 */
#include "platform/headless/RecordingNotifications.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

nlohmann::ordered_json EntriesAsJson(const std::vector<RecordingNotifications::Entry>& entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [channel, notification] : entries)
        list.push_back({{"channel", channel},
                        {"title", notification.title},
                        {"body", notification.body},
                        {"fireTime", FormatWallTime(notification.fireTime)}});
    return list;
}

}  // namespace

RecordingNotifications::RecordingNotifications(const Time& clock)
    : clock_(clock), startSeconds_(clock.unscaledTime) {}

WallTime RecordingNotifications::Now() const {
    // Only whole seconds count: 2.9 s after the start reads as 2, so something due at second 3
    // still waits.
    return start_ + std::chrono::seconds(std::int64_t(std::floor(clock_.unscaledTime - startSeconds_)));
}

void RecordingNotifications::SetNow(WallTime now) {
    start_ = now;
    // Both halves of the base move together; with the old one, seconds already elapsed would be
    // added on top of the new time.
    startSeconds_ = clock_.unscaledTime;
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the earlier channel.
    channels_[channel.id] = channel;
}

bool RecordingNotifications::Schedule(const std::string& channelId, const LocalNotification& notification) {
    if (!channels_.contains(channelId)) {
        Log::Warning("Notification \"" + notification.title + "\" refused: no channel " + channelId);
        return false;
    }
    scheduled_.push_back(Entry{channelId, notification});
    return true;
}

void RecordingNotifications::CancelAllScheduled() {
    // What is already due counts as shown, so cancelling must not take it away.
    Deliver();
    scheduled_.clear();
}

void RecordingNotifications::RemoveAllShown() {
    // Otherwise a due entry not yet moved would escape the clearing and turn up as shown later.
    Deliver();
    shown_.clear();
}

const std::vector<RecordingNotifications::Entry>& RecordingNotifications::scheduled() {
    Deliver();
    return scheduled_;
}

const std::vector<RecordingNotifications::Entry>& RecordingNotifications::shown() {
    Deliver();
    return shown_;
}

nlohmann::ordered_json RecordingNotifications::Report() {
    Deliver();
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    for (const auto& [id, channel] : channels_)
        channels.push_back({{"id", id},
                            {"name", channel.name},
                            {"importance", channel.importance},
                            {"description", channel.description}});
    return {{"clock", FormatWallTime(Now())},
            {"channels", std::move(channels)},
            {"scheduled", EntriesAsJson(scheduled_)},
            {"shown", EntriesAsJson(shown_)}};
}

void RecordingNotifications::Deliver() {
    const WallTime now = Now();
    // Waiting entries move to the front and due ones to the back, both in scheduling order. A fire
    // time equal to now is due. Entries delivered together keep that order even if their fire
    // times differ.
    auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                     [now](const Entry& entry) { return entry.notification.fireTime > now; });
    shown_.insert(shown_.end(), due, scheduled_.end());
    scheduled_.erase(due, scheduled_.end());
}

}  // namespace engine
