#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Time.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/WallTime.h"

namespace engine {

// A phone's notification service for tests, on a wall clock that runs with the virtual clock's real
// seconds and can be set to any moment. It behaves as the phone would: a notification needs a
// registered channel, and once its time has come it moves from scheduled to shown.
class RecordingNotifications : public LocalNotifications {
  public:
    struct Entry {
        std::string channel;
        LocalNotification notification;
    };

    // Midnight, 1 May 2024 (UTC): where the wall clock stands until a test sets it.
    static constexpr WallTime kDefaultStart{std::chrono::seconds(1714521600)};

    // Runs on `clock`'s real seconds (usually world.time()), which must outlive the recorder.
    explicit RecordingNotifications(const Time& clock);

    WallTime Now() const;
    // From here on the wall clock reads `now` plus the real seconds that pass.
    void SetNow(WallTime now);

    void RegisterChannel(const NotificationChannel& channel) override;
    bool Schedule(const std::string& channelId, const LocalNotification& notification) override;
    void CancelAllScheduled() override;
    void RemoveAllShown() override;

    const std::vector<Entry>& scheduled();
    const std::vector<Entry>& shown();
    // For the dump: the clock, the channels, what waits and what is on screen.
    nlohmann::ordered_json Report();

  private:
    // Moves the notifications whose time has come to the shown ones.
    void Deliver();

    const Time& clock_;
    WallTime start_ = kDefaultStart;
    double startSeconds_ = 0;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<Entry> scheduled_;
    std::vector<Entry> shown_;
};

}  // namespace engine
