#include <gtest/gtest.h>

#include <chrono>

#include "engine/runtime/Time.h"
#include "platform/headless/RecordingNotifications.h"

namespace {

using engine::RecordingNotifications;

// Dereferences the parse result without a check, so the text must be a well-formed time.
engine::WallTime At(const char* text) {
    return *engine::ParseWallTime(text);
}

class RecordingNotificationsTest : public ::testing::Test {
  protected:
    RecordingNotificationsTest() {
        phone.SetNow(At("2024-05-01T10:00:00Z"));
        phone.RegisterChannel({.id = "reminders", .name = "Reminders", .importance = 3, .description = ""});
    }

    // Declared before phone, which is constructed from it.
    engine::Time clock;
    RecordingNotifications phone{clock};
};

TEST_F(RecordingNotificationsTest, TheWallClockRunsWithTheRealSeconds) {
    clock.unscaledTime = 90.5;
    // 90.5 seconds after 10:00:00 reads as 10:01:30, with the half second dropped.
    EXPECT_EQ(phone.Now(), At("2024-05-01T10:01:30Z"));
    phone.SetNow(At("2024-06-01T08:00:00Z"));
    // SetNow started a new base at 90.5, so 100.5 is ten seconds past 08:00:00.
    clock.unscaledTime = 100.5;
    EXPECT_EQ(phone.Now(), At("2024-06-01T08:00:10Z"));
}

TEST_F(RecordingNotificationsTest, ANotificationIsShownOnceItsTimeHasComeAndEachListClearsApart) {
    ASSERT_TRUE(phone.Schedule("reminders", {"Soon", "In a minute", At("2024-05-01T10:01:00Z")}));
    ASSERT_TRUE(phone.Schedule("reminders", {"Later", "Tomorrow", At("2024-05-02T10:00:00Z")}));
    clock.unscaledTime = 59;
    EXPECT_EQ(phone.scheduled().size(), 2u);
    EXPECT_TRUE(phone.shown().empty());

    // A notification is due at the very second of its time, not one later.
    clock.unscaledTime = 60;
    ASSERT_EQ(phone.shown().size(), 1u);
    EXPECT_EQ(phone.shown()[0].notification.title, "Soon");
    // Cancelling empties the waiting list but leaves what is already shown, and the two need
    // separate calls.
    phone.CancelAllScheduled();
    EXPECT_TRUE(phone.scheduled().empty());
    EXPECT_EQ(phone.shown().size(), 1u);
    phone.RemoveAllShown();
    EXPECT_TRUE(phone.shown().empty());
}

TEST_F(RecordingNotificationsTest, AnUnknownChannelIsRefused) {
    EXPECT_FALSE(phone.Schedule("elsewhere", {"T", "B", At("2024-05-02T10:00:00Z")}));
    EXPECT_TRUE(phone.scheduled().empty());
    const auto report = phone.Report();
    EXPECT_EQ(report["clock"], "2024-05-01T10:00:00Z");
    EXPECT_EQ(report["channels"][0]["id"], "reminders");
}

}  // namespace
