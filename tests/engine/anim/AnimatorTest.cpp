/*
 * Checks the animator's ordinary behaviour: its clock, playing states by name, timed events,
 * transitions on bools, and switching off and on. The fixture supplies a world with one object and
 * an EventLog; a test declares its states, calls Attach and then steps the world. States go in
 * before Attach because the animator enters its default state there, the first one declared unless
 * another is set. Expected times follow from adding the steps and dividing by the state's length.
 * Steps such as 0.25 and 0.125 are exact in binary, so landing on an event or an end is reliable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventRelay.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using namespace engine;
using animtest::CountLinesWith;
using animtest::EventLog;
using Seen = std::vector<std::string>;

namespace {

// One animated object with an event log on it; each test declares the states it needs, then attaches.
class AnimatorTest : public ::testing::Test {
  protected:
    // Called at most once in a test, after the states are declared, since each call adds another
    // animator to the same object.
    Animator& Attach() { return object.AddComponent<Animator>(controller); }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i)
            world.Step(delta);
    }

    World world;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    // The object is made from world, and log from object, so the order of these members matters.
    Object& object = world.CreateObject("Popup");
    EventLog& log = object.AddComponent<EventLog>();
};

}  // namespace

TEST_F(AnimatorTest, NormalisedTimeFollowsTheVirtualClock) {
    controller->AddState("Enter", 1.0);
    controller->AddState("Idle", 0.5).SetLooping();
    controller->AddState("Slow", 1.0).SetSpeed(0.5);
    Animator& animator = Attach();
    EXPECT_EQ(animator.currentState(), "Enter");
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);

    Frames(2, 0.25);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);
    EXPECT_DOUBLE_EQ(animator.stateTime(), 0.5);
    EXPECT_FALSE(animator.stateFinished());
    // Half the state is left and three quarters of a second is given; the surplus is dropped
    // because there is no next state.
    Frames(3, 0.25);  // a non-looping state stops at its end and stays there
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 1.0);
    EXPECT_TRUE(animator.stateFinished());
    EXPECT_TRUE(animator.IsPlaying("Enter"));

    animator.Play("Idle");
    Frames(6, 0.125);  // 0.75 s of a 0.5 s loop
    // Normalised time counts finished passes too: 0.75 / 0.5 = 1.5. State time is the position
    // within the current pass, 0.75 - 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 1.5);
    EXPECT_DOUBLE_EQ(animator.stateTime(), 0.25);
    EXPECT_FALSE(animator.stateFinished());

    animator.Play("Slow");
    animator.SetSpeed(2);  // the animator's speed and the state's multiply
    // The step advances 0.25 * 2 * 0.5 = 0.25 s of a one-second state, so the two speeds cancel
    // out.
    world.Step(0.25);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndCanStartPartWayIn) {
    controller->AddState("Idle", 1.0).SetLooping();
    controller->AddState("Once", 1.0);
    Animator& animator = Attach();
    Frames(2, 0.25);

    EXPECT_TRUE(animator.Play("Idle"));  // already playing: back to the start all the same
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);
    world.Step(0.25);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);

    struct Case {
        const char* state;
        double asked;
        double expected;
    };
    // A looping state keeps a start beyond one pass, so 1.5 stays 1.5. A non-looping one is held
    // to the range 0 to 1, so 3.0 becomes 1.0 and -1.0 becomes 0.0.
    for (const Case& c : {Case{"Idle", 0.75, 0.75}, Case{"Idle", 1.5, 1.5}, Case{"Once", 3.0, 1.0},
                          Case{"Once", -1.0, 0.0}}) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.asked));
        animator.Play(c.state, c.asked);
        EXPECT_TRUE(animator.IsPlaying(c.state));
        EXPECT_DOUBLE_EQ(animator.normalizedTime(), c.expected);
    }
}

TEST_F(AnimatorTest, AnUndeclaredStateIsReportedAndChangesNothing) {
    controller->AddState("Idle", 1.0).SetLooping();
    controller->AddBool("open");
    Animator& animator = Attach();
    world.Step(0.25);

    // The warning must name both the missing state and the object, so that it can be traced in a
    // scene with many animators.
    LogCapture capture;
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_TRUE(capture.Contains("\"Missing\"", LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("\"Popup\"", LogLevel::Warning));
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
    // The failed Play must also leave the state running: 0.25 goes on to 0.5.
    world.Step(0.25);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);

    // The misspelt name is deliberate. It must neither create a parameter nor touch "open", which
    // the two reads below confirm.
    animator.SetBool("opne", true);
    animator.SetBool("opne", true);  // the same slip is reported once
    EXPECT_EQ(CountLinesWith(capture.lines(), "\"opne\""), 1u);
    EXPECT_FALSE(animator.GetBool("opne"));
    EXPECT_FALSE(animator.GetBool("open"));
}

TEST_F(AnimatorTest, EventsFireOnceWhenTheirTimeIsReached) {
    // The events are declared out of time order to show that firing follows their times, not the
    // order of these calls.
    controller->AddState("Show", 1.0)
        .AddEventNormalized(1.0, "End")
        .AddEvent(0.5, "Half")
        .AddEvent(0, "Start")
        .AddEvent(7, "Late");  // beyond the end: fires at the end
    Animator& animator = Attach();
    EXPECT_TRUE(log.seen.empty());  // nothing fires before the first advance

    world.Step(0.25);
    EXPECT_EQ(log.seen, (Seen{"Start"}));
    world.Step(0.25);  // lands exactly on 0.5
    EXPECT_EQ(log.seen, (Seen{"Start", "Half"}));
    // At 0.75 no new event has been reached, and "Half" must not fire again for having been landed
    // on.
    world.Step(0.25);
    EXPECT_EQ(log.seen, (Seen{"Start", "Half"}));
    // The first of these frames reaches 1.0 and fires both end events; the other three find the
    // state finished and fire nothing more.
    Frames(4, 0.25);
    EXPECT_EQ(log.seen, (Seen{"Start", "Half", "End", "Late"}));

    log.seen.clear();
    animator.Play("Show");
    world.Step(0);  // even a frame that takes no time starts the state
    EXPECT_EQ(log.seen, (Seen{"Start"}));
    animator.Play("Show", 0.5);  // starting part-way skips what lies before, not what lies on the start
    Frames(3, 0.25);
    // "Start" is left over from the zero-length step, as the log was not cleared. The replay from
    // 0.5 adds the other three.
    EXPECT_EQ(log.seen, (Seen{"Start", "Half", "End", "Late"}));
}

TEST_F(AnimatorTest, ALongFrameFiresEveryEventItCrossesInOrder) {
    controller->AddState("Burst", 1.0)
        .AddEvent(0.3, "c")
        .AddEvent(0.1, "a")
        .AddEvent(0.2, "b")
        .AddEvent(0.9, "z");
    // Raised so that the step of 2.0 below is not cut short.
    world.time().maximumDeltaTime = 10;
    Attach();
    // The step crosses 0.1, 0.2 and 0.3 at once, and they must come out in that order though "c"
    // was declared first.
    world.Step(0.5);
    EXPECT_EQ(log.seen, (Seen{"a", "b", "c"}));
    // Far more time than the state has left: "z" at 0.9 still fires, and just once, because the
    // state does not loop.
    world.Step(2.0);
    EXPECT_EQ(log.seen, (Seen{"a", "b", "c", "z"}));
}

TEST_F(AnimatorTest, LoopingStatesFireAgainOnEveryPass) {
    controller->AddState("Spin", 0.5).SetLooping().AddEvent(0, "top").AddEvent(0.25, "mid");
    Animator& animator = Attach();
    // Eight frames make 1.0 s. "top" is due at 0, 0.5 and 1.0, and "mid" at 0.25 and 0.75, which
    // gives five entries.
    Frames(8, 0.125);  // two passes; the third begins exactly on the last frame
    EXPECT_EQ(log.seen, (Seen{"top", "mid", "top", "mid", "top"}));

    log.seen.clear();
    world.time().maximumDeltaTime = 10;
    animator.Play("Spin");
    // The last "mid" is due at 1.0 + 0.25 = 1.25, exactly where the step ends, so an event on the
    // final instant counts.
    world.Step(1.25);  // two and a half passes at once
    EXPECT_EQ(log.seen, (Seen{"top", "mid", "top", "mid", "top", "mid"}));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 2.5);
}

TEST_F(AnimatorTest, EventsReachEveryReceiverOfTheirTargetAndUnheardOnesWarnOnce) {
    // The third argument of AddEvent is a path from the animator's object. Without it the event
    // goes to that object itself.
    controller->AddState("Open", 0.5)
        .SetLooping()
        .AddEvent(0.125, "Opened")
        .AddEvent(0.25, "Pulse", "Panel/Close")
        .AddEvent(0.375, "Nobody")
        .AddEvent(0.375, "Lost", "Panel/Ghost");
    Object& screen = world.CreateObject("Screen");
    Object& panel = world.CreateObject("Panel", &screen);
    EventLog& close = world.CreateObject("Close", &panel).AddComponent<EventLog>();
    int opened = 0;
    // This relay holds two handlers for one name, and their different amounts show whether both
    // were called.
    auto& relay = screen.AddComponent<AnimationEventRelay>();
    relay.On("Opened", [&] { ++opened; });
    relay.On("Opened", [&] { opened += 10; });

    LogCapture capture;
    screen.AddComponent<Animator>(controller);
    Frames(8, 0.125);
    // One second is two passes of the half-second loop, and each pass adds 1 + 10, which makes 22.
    // Had one handler been left out, the total would be 2 or 20.
    EXPECT_EQ(opened, 22);
    EXPECT_EQ(close.seen, (Seen{"Pulse", "Pulse"}));
    // Both faults come up in each of the two passes, yet each is warned about once: a name without
    // a handler, and a path without an object.
    EXPECT_EQ(CountLinesWith(capture.lines(), "\"Nobody\""), 1u);
    EXPECT_EQ(CountLinesWith(capture.lines(), "\"Panel/Ghost\""), 1u);
    EXPECT_TRUE(capture.Contains("\"Screen\"", LogLevel::Warning));
    EXPECT_TRUE(log.seen.empty());  // another object's receivers hear nothing
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
    controller->AddState("Idle", 1.0).SetLooping();
    controller->AddState("Open", 1.0).SetLooping();
    controller->AddState("Closing", 0.5).SetNext("Hidden");
    controller->AddState("Hidden", 1.0).SetLooping();
    controller->AddState("Hit", 0.25).SetNext("Idle");
    controller->AddBool("open", false);
    controller->AddBool("hit");
    controller->AddTransition("Idle", "Open").When("open", true);
    controller->AddTransition("Open", "Closing").When("open", false);
    // The transition can be taken from any state but needs both conditions, so an open popup is
    // shielded from the hit.
    controller->AddAnyStateTransition("Hit").When("hit", true).When("open", false);
    Animator& animator = Attach();

    world.Step(0.25);
    EXPECT_TRUE(animator.IsPlaying("Idle"));
    animator.SetBool("open", true);
    EXPECT_TRUE(animator.GetBool("open"));
    world.Step(0.25);  // taken at the start of the frame, then the frame's time runs in the new state
    EXPECT_TRUE(animator.IsPlaying("Open"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
    animator.SetBool("hit", true);  // held back by its second condition
    world.Step(0.25);
    EXPECT_TRUE(animator.IsPlaying("Open"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);

    animator.SetBool("hit", false);
    animator.SetBool("open", false);
    // The first frame takes Open to Closing and uses 0.25 of its 0.5 s. The second finishes it
    // exactly, which leaves no time over for Hidden, hence 0.0.
    Frames(2, 0.25);
    EXPECT_TRUE(animator.IsPlaying("Hidden"));  // Closing ran out and moved on by itself
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);

    animator.SetBool("hit", true);
    // The hit is taken even from Hidden, which has no transition of its own. It then stands at
    // 0.125 / 0.25 = 0.5.
    world.Step(0.125);
    EXPECT_TRUE(animator.IsPlaying("Hit"));
    world.Step(0.0625);  // a held condition does not restart the state it leads to
    // 0.125 + 0.0625 = 0.1875 s of 0.25 is 0.75. A restart would have given 0.25.
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.75);
    // Cleared before Hit runs out, because a hit still held would lead straight from Idle back
    // into Hit.
    animator.SetBool("hit", false);
    world.Step(0.0625);
    EXPECT_TRUE(animator.IsPlaying("Idle"));
}

TEST_F(AnimatorTest, NonLoopingStatesMoveOnToTheirNextStateWithTheRestOfTheFrame) {
    controller->AddState("Enter", 0.5).SetNext("Idle").AddEventNormalized(1, "Entered");
    controller->AddState("Idle", 1.0).SetLooping().AddEvent(0, "IdleStart");
    Animator& animator = Attach();
    world.Step(0.25);
    EXPECT_TRUE(animator.IsPlaying("Enter"));
    // Enter ends exactly on this frame, and Idle is entered within it: its event at 0 fires at
    // once though no time is left.
    world.Step(0.25);
    EXPECT_TRUE(animator.IsPlaying("Idle"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);
    EXPECT_EQ(log.seen, (Seen{"Entered", "IdleStart"}));

    // Twice as fast, Enter takes a quarter of a second; a long frame spends the rest in Idle.
    auto fast = std::make_shared<AnimatorController>();
    fast->AddState("Enter", 0.5).SetSpeed(2).SetNext("Idle");
    fast->AddState("Idle", 1.0).SetLooping();
    // Setting a controller starts its default state, so Enter begins afresh at 0.
    animator.SetController(fast);
    world.time().maximumDeltaTime = 10;
    // Enter takes 0.5 / 2 = 0.25 s, so 0.75 - 0.25 = 0.5 s is left for Idle.
    world.Step(0.75);
    EXPECT_TRUE(animator.IsPlaying("Idle"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);
}

TEST_F(AnimatorTest, RealTimeAnimatorsRunWhileTheGameIsPaused) {
    controller->AddState("Pulse", 1.0).SetLooping().AddEvent(0.5, "beat");
    Animator& scaled = Attach();
    Object& menu = world.CreateObject("PauseMenu");
    EventLog& menuLog = menu.AddComponent<EventLog>();
    // Both animators share one controller, so differing times show that the clock belongs to the
    // animator and not to the controller.
    Animator& real = menu.AddComponent<Animator>(controller);
    // True selects real time, which timeScale does not affect.
    real.SetUpdateMode(true);

    world.time().timeScale = 0;
    Frames(2, 0.25);
    EXPECT_DOUBLE_EQ(scaled.normalizedTime(), 0.0);
    EXPECT_DOUBLE_EQ(real.normalizedTime(), 0.5);
    EXPECT_EQ(menuLog.seen, (Seen{"beat"}));
    EXPECT_TRUE(log.seen.empty());

    world.time().timeScale = 0.5;
    // The scaled animator gains 0.25 * 0.5 = 0.125, while the real one gains the full 0.25 on top
    // of its 0.5.
    world.Step(0.25);
    EXPECT_DOUBLE_EQ(scaled.normalizedTime(), 0.125);
    EXPECT_DOUBLE_EQ(real.normalizedTime(), 0.75);
}

TEST_F(AnimatorTest, SwitchedOffAnimatorsHoldStillAndRestartWhenBackOn) {
    controller->AddState("Enter", 1.0).SetNext("Idle").AddEvent(0.5, "Half");
    controller->AddState("Idle", 1.0).SetLooping();
    controller->AddBool("open");
    Animator& animator = Attach();
    world.Step(0.25);
    animator.SetBool("open", true);

    animator.SetEnabled(false);
    // A whole second passes while it is off. Time must not be made up later, or "Half" would have
    // fired.
    Frames(4, 0.25);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
    EXPECT_TRUE(log.seen.empty());
    animator.SetEnabled(true);  // back to the default state; parameters keep their values
    EXPECT_TRUE(animator.IsPlaying("Enter"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);
    EXPECT_TRUE(animator.GetBool("open"));

    // Enter runs to 0.25 again, so the following 0.5 would cross "Half" if an inactive object were
    // still advanced.
    world.Step(0.25);
    object.SetActive(false);
    world.Step(0.5);
    EXPECT_TRUE(log.seen.empty());
    animator.Play("Idle", 0.5);  // chosen while off: kept when it comes back
    object.SetActive(true);
    EXPECT_TRUE(animator.IsPlaying("Idle"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);

    // Without this, coming back would return the animator to Enter, as seen above. Here both the
    // state and its position are to survive, with no Play in between.
    animator.SetKeepStateWhenDisabled(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(animator.IsPlaying("Idle"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);
    // A direct call moves the animator without a world step, which shows that it can still run
    // after coming back.
    animator.Advance(0.25);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.75);
}

TEST(AnimatorController, ProblemsNameWhatIsMissingAndAnimatorsReportThemOnce) {
    auto controller = std::make_shared<AnimatorController>();
    // The mistakes are planted one by one: a next state, a transition target and a parameter that
    // do not exist, a transition without a condition, and an unknown default state. That makes the
    // five problems expected below.
    controller->AddState("Enter", 0.5).SetNext("Idel");
    controller->AddState("Idle", 1.0).SetLooping();
    controller->AddBool("open");
    controller->AddTransition("Idle", "Exit").When("open", false);
    controller->AddTransition("Idle", "Enter").When("opne", true);
    controller->AddAnyStateTransition("Idle");
    controller->SetDefaultState("Start");

    std::vector<std::string> problems = controller->Problems();
    ASSERT_EQ(problems.size(), 5u);
    // Each problem is looked for by the name it should mention, in no particular order, so the
    // wording and sequence of the messages stay free.
    for (const char* name : {"\"Idel\"", "\"Exit\"", "\"opne\"", "no condition", "\"Start\""}) {
        bool named = false;
        for (const std::string& p : problems)
            named = named || p.find(name) != std::string::npos;
        EXPECT_TRUE(named) << name;
    }
    EXPECT_EQ(controller->defaultState(), 0);  // an unknown default falls back to the first state

    World world;
    LogCapture capture;
    Object& object = world.CreateObject("Broken");
    Animator& animator = object.AddComponent<Animator>(controller);
    // Switching off and on makes the animator start again, which must not repeat the reports
    // already given.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(CountLinesWith(capture.lines(), "Animator on \"Broken\": controller"), 5u);
    // A faulty controller still runs what it can, beginning with the first state.
    EXPECT_TRUE(animator.IsPlaying("Enter"));
}
