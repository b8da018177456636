/*
 * Drives Chronos, which runs a callback after a delay, through simulated frames. A test requests
 * waits whose callbacks set a flag or record a number, advances the world with Frames, then checks
 * what has run. The waits share one runner object, created by the first request of a run, so the
 * tests also cover its logging, its survival across scene loads and its absence after a reboot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/game/GameFixture.h"
#include "ui/util/Chronos.h"

namespace {

class ChronosTest : public GameFixture {
  protected:
    // Keeps the Info texts in logged order, so lines of other levels cannot upset the exact
    // comparisons below.
    std::vector<std::string> InfoLines(const engine::LogCapture& log) const {
        std::vector<std::string> lines;
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Info) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(ChronosTest, RealTimeWaitsRunUnderTimeScaleZeroAndScaledOnesWaitForTime) {
    world->time().timeScale = 0.0;
    bool real = false;
    bool scaled = false;
    Chronos::WaitOnRealtimeSecond([&] { real = true; }, 1.0f);
    Chronos::WaitOnSecond([&] { scaled = true; }, 1.0f);

    // The frame counts bracket the second: 55 frames fall short of it and 65 pass it, so the test
    // does not hang on one exact frame.
    Frames(55);
    EXPECT_FALSE(real);
    Frames(10);
    EXPECT_TRUE(real) << "one real second has passed";
    Frames(300);
    EXPECT_FALSE(scaled) << "no game time has passed";

    world->time().timeScale = 1.0;
    Frames(55);
    EXPECT_FALSE(scaled);
    Frames(10);
    EXPECT_TRUE(scaled);
}

TEST_F(ChronosTest, ADelayToTheClocksPrecisionEndsOnItsFrameWhereAFloatOneRunsOver) {
    const int rate = 60;
    // The callbacks capture the loop variable by reference, so each records the frame it ran in;
    // -1 would mean it did not run. Here 0.4 * 60 + 0.5 truncates to 24, and the float wait ends
    // at 25.
    int frame = 0, exactAt = -1, floatAt = -1;
    Chronos::WaitOnRealtime([&] { exactAt = frame; }, 0.4);
    Chronos::WaitOnRealtimeSecond([&] { floatAt = frame; }, 0.4f);
    for (frame = 1; frame <= rate; ++frame)
        Frames(1, 1.0 / rate);
    EXPECT_EQ(exactAt, int(0.4 * rate + 0.5));
    // 0.4f is a shade over 0.4 s, so it waits for the frame after.
    EXPECT_EQ(floatAt, exactAt + 1);
}

TEST_F(ChronosTest, TheFirstWaitLogsTwoLinesAtTheCallAndOneWhenItEnds) {
    engine::LogCapture log;
    Chronos::WaitOnRealtimeSecond([] {}, 1.0f);
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"Chronos usage detected!!", "Chronos Init..."}));
    Frames(65);
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"Chronos usage detected!!", "Chronos Init...",
                                                        "Chronos Init Done!"}));

    // Empties the capture, since the three lines from the first wait would otherwise fail the
    // check below.
    log.Take();
    Chronos::WaitOnRealtimeSecond([] {}, 0.5f);
    Chronos::WaitOnSecond([] {}, 0.5f);
    Frames(65);
    EXPECT_TRUE(log.lines().empty()) << "later waits log nothing";
}

TEST_F(ChronosTest, TheRunnerIsOneHiddenObjectThatOutlivesSceneLoads) {
    Chronos::WaitOnSecond([] {}, 0.1f);
    Chronos::WaitOnSecond([] {}, 0.1f);
    engine::Object* runner = world->FindObject("[UTILITY]Chronos");
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->hidden());
    EXPECT_EQ(world->Count<Chronos>(), 1u);

    bool ran = false;
    Chronos::WaitOnSecond([&] { ran = true; }, 0.5f);
    world->LoadScene([](engine::World&) {});
    Frames(40);
    EXPECT_TRUE(ran) << "a scene load does not stop a pending wait";
    EXPECT_EQ(world->FindObject("[UTILITY]Chronos"), runner);
}

TEST_F(ChronosTest, ASecondRunnerRemovesItselfAndTheFirstStaysInCharge) {
    Chronos::WaitOnSecond([] {}, 0.1f);
    Chronos* first = Chronos::instance();
    world->CreateObject("Stray").AddComponent<Chronos>();
    Frames(2);
    EXPECT_EQ(Chronos::instance(), first);
    EXPECT_EQ(world->Count<Chronos>(), 1u);
    EXPECT_EQ(world->FindObject("Stray"), nullptr);
}

// The waits are requested latest first, so the order 1, 2, 3 can come from their due times but not
// from the order of the calls.
TEST_F(ChronosTest, AZeroDelayStillWaitsForALaterFrameAndWaitsEndInTimeOrder) {
    std::vector<int> order;
    Chronos::WaitOnSecond([&] { order.push_back(3); }, 0.3f);
    Chronos::WaitOnRealtimeSecond([&] { order.push_back(2); }, 0.1f);
    Chronos::WaitOnSecond([&] { order.push_back(1); }, 0.0f);
    EXPECT_TRUE(order.empty());
    Frames(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ChronosTest, EachRunStartsWithoutARunner) {
    Chronos::WaitOnSecond([] {}, 0.1f);
    Reboot();
    engine::LogCapture log;
    EXPECT_EQ(Chronos::instance(), nullptr);
    Chronos::WaitOnSecond([] {}, 0.1f);
    EXPECT_TRUE(log.Contains("Chronos usage detected!!"));
}

}  // namespace
