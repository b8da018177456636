/*
 * Checks which systemctl and systemd-run commands a reminder turns into, and how their exit
 * statuses come back as results and log lines. The fixture hands DesktopNotifications a runner
 * that records each argument list in commands and answers with a status the test picks, so no
 * timer is started. The last test alone starts real processes, through ProcessRunner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/ProcessRunner.h"

namespace {

using engine::DesktopNotifications;
using Argv = std::vector<std::string>;

constexpr engine::UserSession kFullSession{.bus = true, .systemd = true};

engine::LocalNotification Reminder(std::string title, std::string body) {
    // The dereference relies on the literal being a time that ParseWallTime accepts.
    return {std::move(title), std::move(body), *engine::ParseWallTime("2024-05-02T10:00:00Z")};
}

// Runs nothing: remembers each command and answers what the test says.
class DesktopNotificationsTest : public ::testing::Test {
  protected:
    DesktopNotifications Desktop(engine::UserSession session = kFullSession) {
        // Captures the fixture and not the local object, so returning desktop by value leaves the
        // runner valid. The statuses are read when a command runs, so a test may change them after
        // building the desktop.
        DesktopNotifications desktop(session, [this](const Argv& argv) {
            commands.push_back(argv);
            return argv[0] == "systemd-run" ? timerStatus : stopStatus;
        });
        // The one channel the tests may schedule on; another id is refused.
        desktop.RegisterChannel({.id = "reminders", .name = "Reminders", .importance = 4, .description = ""});
        return desktop;
    }

    std::vector<Argv> commands;
    int timerStatus = 0;
    int stopStatus = 0;
};

TEST_F(DesktopNotificationsTest, ScheduleFreesTheNameThenStartsANamedTimerThatRunsNotifySend) {
    DesktopNotifications desktop = Desktop();
    ASSERT_TRUE(desktop.Schedule("reminders", Reminder("Back soon?", "The queue is waiting.")));
    // The stop comes first because systemd-run refuses a unit name that is still in use. The first
    // "--" ends systemd-run's own options and the second those of notify-send. With --wait
    // notify-send lives as long as its notification, so the service remains there to be stopped.
    const std::vector<Argv> expected{
        {"systemctl", "--user", "--quiet", "stop", "checkpoint-reminder.timer"},
        {"systemd-run", "--user", "--quiet", "--collect", "--unit=checkpoint-reminder",
         "--description=Checkpoint reminder", "--on-calendar=2024-05-02 10:00:00 UTC",
         "--timer-property=AccuracySec=1s", "--", "notify-send", "--app-name=Checkpoint", "--urgency=normal",
         "--wait", "--", "Back soon?", "The queue is waiting."}};
    EXPECT_EQ(commands, expected);
}

TEST_F(DesktopNotificationsTest, CancelStopsTheTimerAndRemoveStopsTheShownNotification) {
    DesktopNotifications desktop = Desktop();
    // Cancelling aims at the .timer unit, which is still waiting; removing aims at the .service
    // unit, which is showing the notification.
    desktop.CancelAllScheduled();
    desktop.RemoveAllShown();
    const std::vector<Argv> expected{
        {"systemctl", "--user", "--quiet", "stop", "checkpoint-reminder.timer"},
        {"systemctl", "--user", "--quiet", "stop", "checkpoint-reminder.service"}};
    EXPECT_EQ(commands, expected);
}

TEST_F(DesktopNotificationsTest, TextsReachTheScreenAsPlainText) {
    DesktopNotifications desktop = Desktop();
    ASSERT_TRUE(desktop.Schedule("reminders", Reminder("-$HOME <b>", "<i>Tom & Jerry</i> cost $5")));
    // The last command is the systemd-run one, since the stop precedes it.
    const Argv& timer = commands.back();
    // A title starting with a dash is still a title; $ is no variable to systemd; markup stays text.
    EXPECT_EQ(timer[timer.size() - 2], "-$$HOME <b>");
    // Markup is escaped in the body only, while the title keeps its <b> as it is. The dollar sign
    // is doubled in both.
    EXPECT_EQ(timer.back(), "&lt;i&gt;Tom &amp; Jerry&lt;/i&gt; cost $$5");
    EXPECT_EQ(timer[timer.size() - 3], "--");
}

struct MissingCase {
    const char* name;
    engine::UserSession session;
    // The tail of the expected warning, after the fixed beginning.
    const char* said;
};

class MissingSession : public DesktopNotificationsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingSession, SaysOnceThatRemindersCannotFireAndReportsFailure) {
    engine::LogCapture log;
    DesktopNotifications desktop = Desktop(GetParam().session);
    // Four calls follow on one object, and together they may log a single line.
    EXPECT_FALSE(desktop.Schedule("reminders", Reminder("T", "B")));
    EXPECT_FALSE(desktop.Schedule("reminders", Reminder("T", "B")));
    desktop.CancelAllScheduled();
    desktop.RemoveAllShown();
    EXPECT_TRUE(commands.empty());
    const auto lines = log.Take();
    // Stops the test here if the count is off, so that lines[0] is not read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, std::string("Reminders cannot fire on this desktop: ") + GetParam().said);
}

// The lambda names each instance after its case. GoogleTest wants such names unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Sessions, MissingSession,
    ::testing::Values(MissingCase{"NoBus", {.bus = false, .systemd = true}, "no user session bus"},
                      MissingCase{"NoSystemd", {.bus = true, .systemd = false}, "no systemd user instance"},
                      MissingCase{"Neither", {}, "no user session bus and no systemd user instance"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopNotificationsTest, ATimerSystemdRefusedIsAFailure) {
    engine::LogCapture log;
    timerStatus = 1;
    DesktopNotifications desktop = Desktop();
    EXPECT_FALSE(desktop.Schedule("reminders", Reminder("T", "B")));
    EXPECT_TRUE(log.Contains("Reminder not set: systemd-run answered 1", engine::LogLevel::Warning));
    // A systemd-run that could not be started at all must fail the schedule just as a bad exit
    // status does.
    timerStatus = engine::ProcessRunner::kNotRun;
    EXPECT_FALSE(desktop.Schedule("reminders", Reminder("T", "B")));
}

TEST_F(DesktopNotificationsTest, NothingWaitingIsNoFaultButAStopThatFailsIsSaid) {
    engine::LogCapture log;
    DesktopNotifications desktop = Desktop();
    // Status 5 from systemctl means the unit does not exist, the ordinary answer when no reminder
    // is waiting, so it stays out of the log. Status 1 is a real failure and is reported.
    stopStatus = 5;  // not loaded
    desktop.CancelAllScheduled();
    EXPECT_TRUE(log.lines().empty());
    stopStatus = 1;
    desktop.RemoveAllShown();
    EXPECT_TRUE(log.Contains("Could not stop checkpoint-reminder.service: systemctl answered 1",
                             engine::LogLevel::Warning));
}

TEST_F(DesktopNotificationsTest, AnUnregisteredChannelRunsNothing) {
    DesktopNotifications desktop = Desktop();
    EXPECT_FALSE(desktop.Schedule("elsewhere", Reminder("T", "B")));
    // Even the stop that frees the timer's name is not sent, so the channel is checked before any
    // command.
    EXPECT_TRUE(commands.empty());
}

// A program's own status passes through unchanged, as with 7, while a missing program and an empty
// argument list both give kNotRun.
TEST(ProcessRunner, AnswersTheExitStatusOrNotRun) {
    EXPECT_EQ(engine::ProcessRunner::Run({"true"}), 0);
    EXPECT_EQ(engine::ProcessRunner::Run({"sh", "-c", "exit 7"}), 7);
    EXPECT_EQ(engine::ProcessRunner::Run({"checkpoint-no-such-program"}), engine::ProcessRunner::kNotRun);
    EXPECT_EQ(engine::ProcessRunner::Run({}), engine::ProcessRunner::kNotRun);
}

}  // namespace
