/*
 * Keeps at most one reminder waiting, due a day after the last pause. Start draws a title and a
 * body and stores them; each later pause schedules a reminder from that stored pair. `messages`
 * has to be set before Start, or the draw finds no texts and pauses schedule nothing.
 */
#include "services/LocalNotificationManager.h"

#include <chrono>
#include <vector>

#include "core/KOZ.h"
#include "engine/platform/Random.h"
#include "engine/sdk/LocalNotificationService.h"

namespace {

// A fixed value, so the same seed draws the same reminder; changing it can change which text a
// seed gives.
constexpr std::uint64_t kDrawSalt = 0x6e6f74696679ULL;

std::string EntryOrEmpty(const std::vector<std::string>& texts, int i) {
    if (i < 0 || std::size_t(i) >= texts.size()) return "";
    return texts[std::size_t(i)];
}

engine::NotificationChannel ReminderChannel() {
    return {.id = LocalNotificationManager::channelIdAndroid,
            .name = "KOZ Channel",
            .importance = engine::NotificationChannel::kImportanceHigh,
            .description = "This channel for KOZ Games"};
}

}  // namespace

void LocalNotificationManager::Start() {
    ClearNotification();
    SetMessages();
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    // Done on a pause as well as on a return: a pause reported twice cancels the first reminder
    // before scheduling the second, so they do not pile up.
    ClearNotification();
    if (paused) {
        KOZ::Log("setOneDay Notification");
        SetOneDayNotificaiton();
    } else {
        KOZ::Log("cancel All Notifications");
    }
}

void LocalNotificationManager::ClearNotification() {
    engine::LocalNotifications& sdk = world().Get<engine::LocalNotificationService>().sdk();
    sdk.CancelAllScheduled();
    sdk.RemoveAllShown();
}

void LocalNotificationManager::SetMessages() {
    // Only the titles are counted. With three titles and two bodies, index 2 gives an empty body,
    // and SetOneDayNotificaiton then schedules nothing. With no titles, no index is valid and both
    // texts are empty.
    const int count = messages ? int(messages->pushNotificationProperty.Title().size()) : 0;
    // A draw of its own, from the run's seed: the patients' looks and pay stay what the seed made them.
    engine::Random draw(world().Get<engine::Random>().seed() ^ kDrawSalt);
    // Every pair can be drawn, the last one too.
    const int i = draw.Range(0, count);
    SetNotification(GetitleMessage(i), GetBodyMessage(i));
}

std::string LocalNotificationManager::GetitleMessage(int i) const {
    return messages ? EntryOrEmpty(messages->pushNotificationProperty.Title(), i) : "";
}

std::string LocalNotificationManager::GetBodyMessage(int i) const {
    return messages ? EntryOrEmpty(messages->pushNotificationProperty.Body(), i) : "";
}

void LocalNotificationManager::SetNotification(const std::string& newTitle, const std::string& newBody) {
    title = newTitle;
    body = newBody;
}

void LocalNotificationManager::SetOneDayNotificaiton() {
    // Leaves before the channel is registered, so having no texts does not touch it.
    if (title.empty() || body.empty()) return;
    auto& service = world().Get<engine::LocalNotificationService>();
    // Schedule refers to the channel by its id, and Android needs the channel to exist before it
    // shows anything on it.
    service.sdk().RegisterChannel(ReminderChannel());
    const engine::LocalNotification reminder{title, body, service.Now() + std::chrono::hours(24)};
    if (!service.sdk().Schedule(channelIdAndroid, reminder))
        KOZ::LogWarning("Could not schedule the reminder for " + engine::FormatWallTime(reminder.fireTime));
}
