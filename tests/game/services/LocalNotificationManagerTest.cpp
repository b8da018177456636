/*
 * Runs the reminder manager against a recording phone whose clock is set by hand. A test hands
 * over its lists, runs the first frame, pauses or resumes the application and reads what the phone
 * has scheduled. The phone is both the service's SDK and its clock, so fire times can be compared
 * exactly. The title and body are drawn by the end of the first frame, which is why lists and
 * seeds are put in place before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sdk/LocalNotificationService.h"
#include "platform/headless/RecordingNotifications.h"
#include "services/LocalNotificationManager.h"
#include "tests/game/GameFixture.h"

namespace {

engine::WallTime At(const char* text) {
    // The text has to be a time the parser accepts, since the result is dereferenced without a
    // check.
    return *engine::ParseWallTime(text);
}

std::shared_ptr<const PushNotificationMessages> Messages(std::vector<std::string> titles,
                                                         std::vector<std::string> bodies) {
    // The lists are taken as they come, with no check that they are equally long; the silent cases
    // below depend on that.
    auto messages = std::make_shared<PushNotificationMessages>();
    messages->pushNotificationProperty.t = std::move(titles);
    messages->pushNotificationProperty.b = std::move(bodies);
    return messages;
}

class LocalNotificationManagerTest : public GameFixture {
  protected:
    LocalNotificationManagerTest() {
        auto& service = world->Get<engine::LocalNotificationService>();
        service.SetSdk(phone);
        // The lambda holds its own shared pointer, so the clock stays valid for as long as the
        // service keeps it.
        service.SetClock([phone = phone] { return phone->Now(); });
        phone->SetNow(At("2024-05-01T09:59:00Z"));
    }

    // The manager as the scene holds it, through its first frame.
    LocalNotificationManager& Start(std::shared_ptr<const PushNotificationMessages> messages) {
        auto& manager =
            world->CreateObject("LocalNotificationManager").AddComponent<LocalNotificationManager>();
        // Set before the frame below, in which the manager first gets to use the list.
        manager.messages = std::move(messages);
        Frames(1);
        return manager;
    }
    // Takes two digits: "30" makes 10:30:00 on 1 May.
    void At10(const char* minute) {
        phone->SetNow(At((std::string("2024-05-01T10:") + minute + ":00Z").c_str()));
    }

    // Built before the constructor body that passes it to the service, and after the base class
    // has made the world whose time it takes.
    std::shared_ptr<engine::RecordingNotifications> phone =
        std::make_shared<engine::RecordingNotifications>(world->time());
};

TEST_F(LocalNotificationManagerTest, PauseSchedulesADayAheadAndResumeCancels) {
    engine::LogCapture log;
    Start(Messages({"Back soon?"}, {"The queue is waiting."}));
    // Moves the clock on from 09:59 after the start, so a fire time of 10:00 the next day shows
    // that the day is counted from the pause and not from the first frame.
    At10("00");
    world->SetApplicationPaused(true);
    ASSERT_EQ(phone->scheduled().size(), 1u);
    const auto& [channel, reminder] = phone->scheduled()[0];
    EXPECT_EQ(channel, "com.rv.koz.sdk.ANDROID");
    EXPECT_EQ(reminder.title, "Back soon?");
    EXPECT_EQ(reminder.body, "The queue is waiting.");
    EXPECT_EQ(reminder.fireTime, At("2024-05-02T10:00:00Z"));
    EXPECT_TRUE(log.Contains("setOneDay Notification", engine::LogLevel::Info));

    At10("05");
    world->SetApplicationPaused(false);
    EXPECT_TRUE(phone->scheduled().empty());
    EXPECT_TRUE(log.Contains("cancel All Notifications", engine::LogLevel::Info));
}

TEST_F(LocalNotificationManagerTest, TheChannelIsRegisteredAsThePhoneShowsIt) {
    Start(Messages({"T"}, {"B"}));
    world->SetApplicationPaused(true);
    const auto channels = phone->Report()["channels"];
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]["id"], "com.rv.koz.sdk.ANDROID");
    EXPECT_EQ(channels[0]["name"], "KOZ Channel");
    EXPECT_EQ(channels[0]["importance"], 4);
    EXPECT_EQ(channels[0]["description"], "This channel for KOZ Games");
}

TEST_F(LocalNotificationManagerTest, TwoPausesInARowLeaveExactlyOne) {
    LocalNotificationManager& manager = Start(Messages({"T"}, {"B"}));
    At10("00");
    // Called directly, so that two pauses arrive with no resume between them. The second has to
    // replace the first: of 10:00 and 10:30 the next day only the later remains.
    manager.OnApplicationPause(true);
    At10("30");
    manager.OnApplicationPause(true);
    ASSERT_EQ(phone->scheduled().size(), 1u);
    EXPECT_EQ(phone->scheduled()[0].notification.fireTime, At("2024-05-02T10:30:00Z"));
}

// One pair of lists from which no reminder may come. The name becomes part of the test's name, so
// it has to keep to letters and digits.
struct SilentCase {
    const char* name;
    std::vector<std::string> titles;
    std::vector<std::string> bodies;
};

class SilentLists : public LocalNotificationManagerTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentLists, NeverSchedulesYetStillClears) {
    phone->RegisterChannel({.id = "old", .name = "Old", .importance = 3, .description = ""});
    // A reminder left from an earlier run, due 30 seconds after the fixture's 09:59:00. A manager
    // that merely scheduled nothing would leave it in place and fail the empty-schedule checks
    // below.
    ASSERT_TRUE(phone->Schedule("old", {"Old", "Left from before", At("2024-05-01T09:59:30Z")}));
    Start(Messages(GetParam().titles, GetParam().bodies));
    EXPECT_TRUE(phone->shown().empty()) << "the first frame clears what is on screen";
    // Repeated, so that a resume cannot leave behind something the next pause would schedule.
    for (int round = 0; round < 3; ++round) {
        world->SetApplicationPaused(true);
        EXPECT_TRUE(phone->scheduled().empty());
        world->SetApplicationPaused(false);
    }
}

// Half a pair is as silent as none. NoBodies also covers lists of unequal length, where the drawn
// title has no entry to match it.
INSTANTIATE_TEST_SUITE_P(Lists, SilentLists,
                         ::testing::Values(SilentCase{"TitleWithEmptyBody", {"A"}, {""}},
                                           SilentCase{"EmptyTitle", {""}, {"B"}},
                                           SilentCase{"NoMessages", {}, {}},
                                           SilentCase{"NoBodies", {"A"}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalNotificationManagerTest, WithoutAListNothingIsScheduled) {
    LocalNotificationManager& manager = Start(nullptr);
    EXPECT_EQ(manager.title, "");
    world->SetApplicationPaused(true);
    EXPECT_TRUE(phone->scheduled().empty());
}

TEST_F(LocalNotificationManagerTest, EveryPairCanBeDrawnTheLastOneToo) {
    const auto messages = Messages({"T0", "T1", "T2"}, {"B0", "B1", "B2"});
    std::set<std::string> drawn;
    // The seeds are fixed, so the outcome is the same on each run. With fair draws, forty rounds
    // would miss one of the three entries less than once in a million.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Reboot();
        // Has to come before Start(), whose frame makes the draw.
        world->Get<engine::Random>().Reseed(seed);
        LocalNotificationManager& manager = Start(messages);
        // Dropping the first letter leaves the index: "T2" gives "2", which asks for "B2".
        EXPECT_EQ(manager.body, "B" + manager.title.substr(1)) << "title and body come from one entry";
        drawn.insert(manager.title);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"T0", "T1", "T2"}));
}

TEST_F(LocalNotificationManagerTest, TheDrawLeavesTheSharedSequenceAlone) {
    // A second generator from the same seed gives the number the shared one should give next. Had
    // the manager taken even one number from the shared sequence, the two would be out of step.
    engine::Random untouched(world->Get<engine::Random>().seed());
    Start(Messages({"T0", "T1"}, {"B0", "B1"}));
    EXPECT_EQ(world->Get<engine::Random>().Next(), untouched.Next());
}

TEST_F(LocalNotificationManagerTest, AFailedScheduleIsAWarningNotSuccess) {
    engine::LogCapture log;
    // Takes the phone away as SDK but leaves it as the clock, so the warning still names a day
    // after 10:00.
    world->Get<engine::LocalNotificationService>().SetSdk(nullptr);
    Start(Messages({"T"}, {"B"}));
    At10("00");
    world->SetApplicationPaused(true);
    EXPECT_TRUE(
        log.Contains("Could not schedule the reminder for 2024-05-02T10:00:00Z", engine::LogLevel::Warning));
}

}  // namespace
