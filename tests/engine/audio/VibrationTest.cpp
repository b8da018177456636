/*
 * Drives the vibration service against a recording motor and reads back which requests got
 * through, how long they were and when they came. A request has to pass the phone check and the
 * duration check before the motor sees it, and a refusal shows up as a false return, a count and
 * sometimes a log line. The motor reads the world's time, so stepping the world decides the times
 * it records.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/VibrationService.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/RecordingVibration.h"

using namespace engine;

namespace {

struct VibrationFixture : ::testing::Test {
    World world;
    VibrationService& vibration = world.Get<VibrationService>();
    // Built from world.time(), so world has to stay declared above it: members are initialised in
    // declaration order.
    std::shared_ptr<RecordingVibration> motor = std::make_shared<RecordingVibration>(world.time());

    VibrationFixture() { vibration.SetDevice(motor); }
};

}  // namespace

TEST_F(VibrationFixture, DesktopRefusesAndSaysSoOnlyInDevelopmentBuilds) {
    EXPECT_FALSE(vibration.isPhone());
    vibration.SetDevelopmentBuild(true);
    {
        LogCapture log;
        EXPECT_FALSE(vibration.Vibrate(120));
        EXPECT_TRUE(log.Contains("Vibrate(120 ms) refused: not running on a phone", LogLevel::Info));
    }
    vibration.SetDevelopmentBuild(false);
    {
        // A fresh capture in its own block, so the line logged by the first refusal cannot show up
        // here.
        LogCapture log;
        EXPECT_FALSE(vibration.Vibrate(120));
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_TRUE(motor->requests().empty());
    // Both refusals count, the silent one included.
    EXPECT_EQ(vibration.refusedCount(), 2u);
}

TEST_F(VibrationFixture, PhoneRecordsEachRequestWithItsTime) {
    vibration.SetPhone(true);
    HeadlessClock clock(world);
    EXPECT_TRUE(vibration.Vibrate(40));
    world.time().timeScale = 0.5;
    // Thirty frames come to 0.5 real seconds, and at half time scale to 0.25 game seconds, which
    // are the two times checked below.
    clock.RunFrames(30);
    EXPECT_TRUE(vibration.Vibrate(VibrationService::kMaxMilliseconds * 4));  // cut to the longest allowed

    LogCapture log;
    EXPECT_FALSE(vibration.Vibrate(0));
    EXPECT_FALSE(vibration.Vibrate(-5));
    EXPECT_TRUE(log.Contains("Vibrate(-5 ms) refused: the duration must be positive", LogLevel::Warning));

    const auto& requests = motor->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].milliseconds, 40);
    EXPECT_EQ(requests[0].realTime, 0.0);
    EXPECT_EQ(requests[1].milliseconds, VibrationService::kMaxMilliseconds);
    EXPECT_NEAR(requests[1].realTime, 0.5, 1e-9);
    EXPECT_NEAR(requests[1].gameTime, 0.25, 1e-9);
}

TEST(Vibration, DefaultDeviceIsSilentAndNoneRestoresIt) {
    VibrationService vibration;
    vibration.SetPhone(true);
    EXPECT_TRUE(vibration.Vibrate(10));  // reaches the do-nothing motor without harm

    World world;
    auto motor = std::make_shared<RecordingVibration>(world.time());
    vibration.SetDevice(motor);
    EXPECT_EQ(&vibration.device(), motor.get());
    // A null device puts the silent one back, so the next call still succeeds while the recorder
    // stays empty.
    vibration.SetDevice(nullptr);
    EXPECT_TRUE(vibration.Vibrate(10));
    EXPECT_TRUE(motor->requests().empty());
}
