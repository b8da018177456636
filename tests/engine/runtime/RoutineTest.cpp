/*
 * Checks when routines resume relative to the frames of a World, and what ends them. Each case
 * starts coroutines on a Host component, advances the world with Frame, and reads a log or counter
 * the coroutines write to. StartRoutine runs a body at once up to its first wait that suspends;
 * from there on only world steps move it forward. Game time, real time, fixed steps and the end of
 * the frame are separate things to wait for, and the cases keep them apart by changing the time
 * scale or the frame length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

class Host : public Component {};

// Member order matters: object is created from world and host from object, and members are
// initialised in the order they are declared.
struct RoutineFixture : ::testing::Test {
    World world;
    Object& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    void Frame(double delta = 1.0 / 60.0) { world.Step(delta); }
};

}  // namespace

TEST_F(RoutineFixture, ZeroSecondWaitResumesOnALaterFrameNeverInsideTheCall) {
    // A coroutine lambda's captures live in the lambda object, not in the coroutine, so the lambda
    // is kept in a named variable that outlasts the frames below.
    auto routine = [&]() -> Routine {
        log.push_back("before");
        co_await WaitForSeconds(0);
        log.push_back("after");
    };
    host.StartRoutine(routine());
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineFixture, ZeroWaitStartedDuringAFrameStillWaitsForTheNextOne) {
    class Starter : public Component {
      public:
        std::vector<std::string>* log = nullptr;

      protected:
        void Update() override {
            if (started) return;
            started = true;
            // This lambda is a temporary that dies with the statement while the coroutine lives
            // on. It therefore captures nothing and takes the log pointer as a parameter, which
            // the coroutine keeps its own copy of.
            StartRoutine([](std::vector<std::string>* out) -> Routine {
                co_await NextFrame();
                out->push_back("resumed");
            }(log));
        }
        bool started = false;
    };
    auto& starter = world.CreateObject("Starter").AddComponent<Starter>();
    starter.log = &log;
    Frame();
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineFixture, RealSecondsRunUnderTimeScaleZeroWhileGameSecondsDoNot) {
    world.time().timeScale = 0;
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForRealSeconds(0.5);
        out.push_back("real");
    }(log));
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForSeconds(0.5);
        out.push_back("game");
    }(log));
    for (int i = 0; i < 29; ++i)
        Frame();
    EXPECT_TRUE(log.empty());
    Frame();  // 30 frames of 1/60 s is 0.5 s of real time
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    // The 130 frozen frames added nothing to the game wait, so it still needs its full 0.5 s: 30
    // more frames at normal speed.
    world.time().timeScale = 1;
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineFixture, FixedStepWaitsFollowTheAccumulator) {
    int steps = 0;
    host.StartRoutine([](int& count) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++count;
        }
    }(steps));
    Frame(0.01);  // shorter than a step: none
    EXPECT_EQ(steps, 0);
    Frame(0.01);  // the two halves make one
    EXPECT_EQ(steps, 1);
    // With a step of 0.02 s, as the two halves above show, 0.1 s holds five steps and the count
    // goes from 1 to 6.
    Frame(0.1);  // a long frame runs five
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(world.time().fixedStepCount, 6u);
    // A third of a second at 0.02 s a step is 16 whole steps, or 0.32 s; without the limit 5 s
    // would run 250.
    Frame(5.0);  // a stalled frame counts as at most a third of a second
    EXPECT_EQ(steps, 6 + 16);
}

TEST_F(RoutineFixture, GameSecondsWaitIsExactOnTheVirtualClock) {
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForSeconds(1.0);
        out.push_back("one");
    }(log));
    // Sixty additions of 1/60 need not sum to exactly 1 in floating point. The wait must neither
    // end on frame 59 nor slip to frame 61 because of that rounding.
    for (int i = 0; i < 59; ++i)
        Frame();
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineFixture, NestedRoutinesResumeTheirCallerAndHandlesCanBeAwaited) {
    // The name is taken by value so that the coroutine owns it; a reference to the temporary
    // string would dangle after the first wait.
    auto child = [&](std::string name, double seconds) -> Routine {
        log.push_back(name + " begins");
        co_await WaitForSeconds(seconds);
        log.push_back(name + " ends");
    };
    auto parent = [&]() -> Routine {
        co_await child("inner", 0.1);
        log.push_back("parent after inner");
        // Unlike the co_await on child above, this starts an independent routine that logs "side
        // begins" before StartRoutine returns. The handle is what lets the parent wait for it.
        RoutineHandle side = host.StartRoutine(child("side", 0.2));
        co_await WaitForRoutine(side);
        log.push_back("parent after side");
    };
    RoutineHandle handle = host.StartRoutine(parent());
    EXPECT_TRUE(world.routines().IsRunning(handle));
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"inner begins", "inner ends", "parent after inner",
                                             "side begins", "side ends", "parent after side"}));
    EXPECT_FALSE(world.routines().IsRunning(handle));
}

TEST_F(RoutineFixture, RoutinesStopWithTheirObjectOrByHandle) {
    auto ticker = [](std::string name, std::vector<std::string>& out) -> Routine {
        for (;;) {
            co_await NextFrame();
            out.push_back(name);
        }
    };
    Object& other = world.CreateObject("Other");
    Host& otherHost = other.AddComponent<Host>();
    Object& third = world.CreateObject("Third");
    Host& thirdHost = third.AddComponent<Host>();

    host.StartRoutine(ticker("host", log));
    otherHost.StartRoutine(ticker("other", log));
    RoutineHandle third1 = thirdHost.StartRoutine(ticker("third", log));
    Frame();
    EXPECT_EQ(log.size(), 3u);

    // Three ways to stop a routine are set up together, and the next frame tells them apart:
    // deactivation and StopRoutine act at once, Destroy only at the end of the frame.
    object.SetActive(false);  // deactivation stops it for good
    world.Destroy(other);
    thirdHost.StopRoutine(third1);
    log.clear();
    Frame();
    // A destroyed object lives to the end of the frame, so its routine may tick once more.
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    log.clear();
    Frame();
    // Reactivating the object must not bring its old routine back; the log stays empty over the
    // next frame.
    object.SetActive(true);
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.routines().runningCount(), 0u);

    LogCapture capture;
    object.SetActive(false);
    // Starting on an inactive object yields a handle that tests false and logs a message instead
    // of running the body.
    EXPECT_FALSE(host.StartRoutine(ticker("late", log)));
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineFixture, EndOfFrameRunsAfterUpdatesOfTheSameFrame) {
    class Updater : public Component {
      public:
        std::vector<std::string>* log = nullptr;

      protected:
        void LateUpdate() override { log->push_back("late"); }
    };
    world.CreateObject("U").AddComponent<Updater>().log = &log;
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForEndOfFrame();
        out.push_back("end");
    }(log));
    // The routine has been waiting since before this frame, yet LateUpdate still gets to write
    // first.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

TEST_F(RoutineFixture, AnExceptionStopsOnlyThatRoutine) {
    LogCapture capture;
    RoutineHandle handle = host.StartRoutine([]() -> Routine {
        // The wait moves the throw out of StartRoutine and into the world step. Frame must return
        // normally, with the routine dropped and the message logged.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    Frame();
    EXPECT_FALSE(world.routines().IsRunning(handle));
    EXPECT_TRUE(capture.Contains("Routine stopped by an exception: boom"));
}
