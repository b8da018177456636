/*
 * Checks that an animator survives event handlers that change the very thing being advanced. Each
 * test puts timed events on a controller, lets Note record them and run a disruptive action, then
 * makes one long advance that would cross later events too. What ends up in heard shows where the
 * advance stopped or was redirected. The shared world, controller and relay come from the fixture,
 * and a test attaches its animator after declaring the states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventRelay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

using namespace engine;
using Heard = std::vector<std::string>;

namespace {

// Event handlers that pull the rug: each test wires the relay on "Bomb" to do something drastic and
// notes what it heard in `heard`, which outlives the object.
class AnimatorHandlerTest : public ::testing::Test {
  protected:
    // Raised above the steps used here, so that a whole second can pass in a single advance and
    // cross several events.
    AnimatorHandlerTest() { world.time().maximumDeltaTime = 10; }
    void Note(AnimationEventRelay& on, const std::string& name, std::function<void()> then = {}) {
        // The name and action are captured by value because the handler runs long after Note has
        // returned. The name is recorded before the action, since the action may destroy the relay
        // that is calling.
        on.On(name, [this, name, then] {
            heard.push_back(name);
            if (then) then();
        });
    }

    // Members are initialised in this order, and object and relay are made from world, so world
    // has to stay ahead of them.
    World world;
    Heard heard;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    Object& object = world.CreateObject("Bomb");
    AnimationEventRelay& relay = object.AddComponent<AnimationEventRelay>();
};

}  // namespace

TEST_F(AnimatorHandlerTest, DestroyingTheObjectEndsTheAdvanceAndSparesTheRest) {
    controller->AddState("Fuse", 1.0).AddEvent(0.25, "Die").AddEvent(0.5, "After");
    Object& other = world.CreateObject("Other");
    auto& otherRelay = other.AddComponent<AnimationEventRelay>();
    // Both objects go from within Bomb's handler, which puts the animator being advanced and one
    // still waiting its turn in the same pass to the test.
    Note(relay, "Die", [&] {
        world.Destroy(other);
        world.Destroy(object);
    });
    Note(relay, "After");
    Note(otherRelay, "Die");
    Note(otherRelay, "After");
    // A Ref is held instead of a plain reference, so that the animator's disappearance can be
    // checked after the step.
    Ref<Animator> animator(&object.AddComponent<Animator>(controller));
    other.AddComponent<Animator>(controller);  // advances after Bomb's in the same pass

    world.Step(1.0);
    // One entry means that Bomb never reached "After" and that Other's animator did not fire its
    // own "Die".
    EXPECT_EQ(heard, (Heard{"Die"}));
    EXPECT_FALSE(animator);
    EXPECT_EQ(world.FindObject("Bomb"), nullptr);
    EXPECT_EQ(world.FindObject("Other"), nullptr);
    world.Step(1.0);
    EXPECT_EQ(world.Get<AnimatorSystem>().count(), 0u);
}

TEST_F(AnimatorHandlerTest, UnloadingTheSceneFromAnAdvanceOutsideAFrameIsSafe) {
    controller->AddState("Fuse", 1.0).AddEvent(0.25, "Die").AddEvent(0.5, "After");
    Note(relay, "Die", [&] { world.LoadScene([](World& w) { w.CreateObject("Fresh"); }); });
    Note(relay, "After");
    Animator& animator = object.AddComponent<Animator>(controller);
    // The animator is called directly, so no frame is under way to put the scene change off. The
    // reference must not be used after this line, as its object has gone with the old scene; the
    // checks look at heard and the world.
    animator.Advance(1.0);  // the load takes effect inside the handler
    EXPECT_EQ(heard, (Heard{"Die"}));
    EXPECT_NE(world.FindObject("Fresh"), nullptr);
    EXPECT_EQ(world.FindObject("Bomb"), nullptr);
}

TEST_F(AnimatorHandlerTest, PlayingAnotherStateStartsItThere) {
    controller->AddState("A", 1.0).AddEvent(0.25, "Switch").AddEvent(0.5, "LateA");
    controller->AddState("B", 1.0).AddEvent(0, "BStart").AddEvent(0.5, "BHalf");
    Animator& animator = object.AddComponent<Animator>(controller);
    Note(relay, "Switch", [&] { animator.Play("B"); });
    Note(relay, "LateA");
    Note(relay, "BStart");
    Note(relay, "BHalf");

    // The switch comes at 0.25 and the other 0.5 of the step is not spent in B. B fires its event
    // at 0 and waits there, so the next step of 0.5 lands exactly on "BHalf".
    world.Step(0.75);
    EXPECT_EQ(heard, (Heard{"Switch", "BStart"}));
    EXPECT_TRUE(animator.IsPlaying("B"));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);
    world.Step(0.5);
    EXPECT_EQ(heard, (Heard{"Switch", "BStart", "BHalf"}));
}

TEST_F(AnimatorHandlerTest, DeactivatingTheObjectStopsItAtTheEvent) {
    controller->AddState("A", 1.0).AddEvent(0.25, "Hide").AddEvent(0.5, "Never");
    Animator& animator = object.AddComponent<Animator>(controller);
    Note(relay, "Hide", [&] { object.SetActive(false); });
    Note(relay, "Never");

    world.Step(1.0);
    EXPECT_EQ(heard, (Heard{"Hide"}));
    // The clock stays at the event that hid the object, not at the end of the step, and further
    // steps do not move it.
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
    world.Step(1.0);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
    object.SetActive(true);
    // Coming back on restarts the state from 0, so 0.375 crosses the event at 0.25 a second time.
    world.Step(0.375);
    EXPECT_EQ(heard, (Heard{"Hide", "Hide"}));
}

TEST_F(AnimatorHandlerTest, SwappingTheControllerReleasesTheOldOneSafely) {
    auto first = std::make_shared<AnimatorController>();
    first->AddState("Old", 1.0).AddEvent(0.25, "Swap").AddEvent(0.5, "OldLate");
    controller->AddState("New", 1.0).AddEvent(0, "NewStart");
    Animator& animator = object.AddComponent<Animator>(first);
    // Replacing the controller inside the handler can now free the states and events while they
    // are being walked, unless the advance keeps them alive.
    first.reset();  // the animator holds the only reference now
    Note(relay, "Swap", [&] { animator.SetController(controller); });
    Note(relay, "OldLate");
    Note(relay, "NewStart");

    world.Step(1.0);
    // "OldLate" is missing because the rest of the old state is abandoned, while the new
    // controller's default state starts within the same step.
    EXPECT_EQ(heard, (Heard{"Swap", "NewStart"}));
    EXPECT_TRUE(animator.IsPlaying("New"));
}

TEST_F(AnimatorHandlerTest, AStateReplayingItselfFromItsStartCannotHangTheFrame) {
    controller->AddState("Echo", 1.0).AddEvent(0, "Again");
    Animator& animator = object.AddComponent<Animator>(controller);
    // Each replay puts the event at 0 ahead again, so without a limit on passes this step would
    // not end.
    Note(relay, "Again", [&] { animator.Play("Echo"); });

    LogCapture capture;
    world.Step(0.25);
    // Only more than one is asked for, so the test does not depend on where the limit lies.
    EXPECT_GT(heard.size(), 1u);
    EXPECT_TRUE(capture.Contains("passes in one advance", LogLevel::Warning));
    size_t afterFirstFrame = heard.size();
    world.Step(0.25);  // the runaway was cut off; the state carries on from its start
    EXPECT_EQ(heard.size(), afterFirstFrame);
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.25);
}

TEST_F(AnimatorHandlerTest, AnAdvanceFromInsideAHandlerIsIgnored) {
    controller->AddState("A", 1.0).AddEvent(0.25, "Nudge");
    Animator& animator = object.AddComponent<Animator>(controller);
    // Had the inner call counted, 10 seconds would have run this one-second state to its end. The
    // result of 0.5 is the outer step alone.
    Note(relay, "Nudge", [&] { animator.Advance(10.0); });
    world.Step(0.5);
    EXPECT_EQ(heard, (Heard{"Nudge"}));
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.5);
}
