/*
 * Checks how keyed values become poses: first the curve alone, then tracks that an Animator
 * applies to a small object tree, then tracks whose target cannot be found. The animator tests
 * build a controller, attach it and step the world by fixed amounts, so each expected value can be
 * worked out from the keys. Most steps are binary fractions, which keeps the sums of time exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using namespace engine;
using animtest::CountLinesWith;
using animtest::Fader;

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    AnimationCurve curve;
    // A curve without keys gives zero instead of failing.
    EXPECT_EQ(curve.Evaluate(0.5), glm::vec3(0.0f));
    // Added out of order; the two keys at 1 make a jump from 10 to 20.
    curve.AddKey(2, glm::vec3(30));
    curve.AddKey(0, glm::vec3(0));
    curve.AddKey(1, glm::vec3(10));
    curve.AddKey(1, glm::vec3(20));

    struct Case {
        Interpolation interpolation;
        double time;
        float expected;
    };
    // Times outside the keys hold the nearest end value, so -1 gives 0 and 3 gives 30. At the jump
    // itself the later key wins, hence 20 at time 1. Smooth eases the fraction t as 3t² - 2t³:
    // 0.25 becomes 0.15625, so 0 to 10 gives 1.5625, and three quarters of the way from 20 to 30
    // gives 20 + 10 * 0.84375 = 28.4375.
    const Case cases[] = {
        {Interpolation::Linear, -1, 0},  {Interpolation::Linear, 0.5, 5},
        {Interpolation::Linear, 1, 20},  {Interpolation::Linear, 1.5, 25},
        {Interpolation::Linear, 3, 30},  {Interpolation::Step, 0.999, 0},
        {Interpolation::Step, 1.5, 20},  {Interpolation::Smooth, 0.25, 1.5625},
        {Interpolation::Smooth, 0.5, 5}, {Interpolation::Smooth, 1.75, 28.4375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t=" + std::to_string(c.time) + " mode " +
                     std::to_string(static_cast<int>(c.interpolation)));
        curve.SetInterpolation(c.interpolation);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time).y, c.expected);
    }
}

TEST(AnimatorTracks, MoveChildrenAndSetFloatsThroughTheirComponents) {
    World world;
    Object& card = world.CreateObject("Card");
    Object& face = world.CreateObject("Face", &card);
    Object& title = world.CreateObject("Title", &face);
    Fader& fader = face.AddComponent<Fader>();

    auto controller = std::make_shared<AnimatorController>();
    AnimatorState& show = controller->AddState("Show", 1.0).SetNext("Shown");
    // Paths start from the object that holds the animator, so "Face/Title" is resolved below the
    // card, and a track without a path moves the card itself.
    show.AddTrack(AnimationTrack::LocalPosition("Face/Title")).Key(0, {0, -100, 0}).Key(1, {0, 0, 0});
    show.AddTrack(AnimationTrack::Float("Face", "alpha")).Key(0, 0.0f).Key(0.5, 1.0f);
    show.AddTrack(AnimationTrack::LocalScale())
        .Key(0, glm::vec3(0.5f))
        .Key(1, glm::vec3(1.0f))
        .SetInterpolation(Interpolation::Smooth);
    show.AddTrack(AnimationTrack::LocalEulerAngles("Face")).Key(0, {0, 0, 0}).Key(1, {0, 0, 90});
    controller->AddState("Shown", 1.0).SetLooping();  // animates nothing: values stay where Show left them

    card.AddComponent<Animator>(controller);
    EXPECT_FLOAT_EQ(title.transform().localPosition().y, -100);  // posed at once, not a frame late
    EXPECT_FLOAT_EQ(fader.alpha, 0);

    world.Step(0.25);
    // A quarter of the way from -100 to 0 is -75. The alpha track ends at 0.5, so the same 0.25 is
    // already half of its span.
    EXPECT_FLOAT_EQ(title.transform().localPosition().y, -75);
    EXPECT_FLOAT_EQ(fader.alpha, 0.5f);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 0.578125f);  // eased: 0.5 + 0.5 * 0.15625
    EXPECT_NEAR(face.transform().localEulerAngles().z, 22.5f, 1e-3f);

    world.Step(0.25);
    EXPECT_FLOAT_EQ(fader.alpha, 1);
    // This brings Show to 0.875, so the following 0.25 passes its end at 1.0 by 0.125.
    world.Step(0.375);
    // The last frame of Show overshoots its end into Shown; Show's final values still land.
    world.Step(0.25);
    EXPECT_TRUE(card.GetComponent<Animator>()->IsPlaying("Shown"));
    EXPECT_FLOAT_EQ(title.transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 1);
    EXPECT_NEAR(face.transform().localEulerAngles().z, 90.0f, 1e-3f);
    // Shown has no tracks, so a further frame must not write to the fader at all, not even the
    // same value.
    int writes = fader.writes;
    world.Step(0.25);
    EXPECT_EQ(fader.writes, writes);
}

TEST(AnimatorTracks, TargetsThatAreMissingOrTakeNothingAreReportedOnce) {
    World world;
    Object& card = world.CreateObject("Card");
    world.CreateObject("Face", &card).AddComponent<Fader>();
    auto controller = std::make_shared<AnimatorController>();
    // The three tracks fail in different ways: a property the fader does not take, a path that
    // leads nowhere, and an object without a component for the property.
    AnimatorState& broken = controller->AddState("Broken", 1.0).SetLooping();
    broken.AddTrack(AnimationTrack::Float("Face", "glow")).Key(0, 1.0f);
    broken.AddTrack(AnimationTrack::LocalPosition("Face/Missing")).Key(0, {1, 2, 3});
    broken.AddTrack(AnimationTrack::Float("", "alpha")).Key(0, 1.0f);  // the card itself has no fader

    // Capturing starts before the animator is attached, because attaching already poses the object
    // and may report then.
    LogCapture capture;
    card.AddComponent<Animator>(controller);
    for (int i = 0; i < 3; ++i)
        world.Step(0.25);
    EXPECT_EQ(CountLinesWith(capture.lines(), "\"glow\""), 1u);
    EXPECT_EQ(CountLinesWith(capture.lines(), "\"Face/Missing\""), 1u);
    EXPECT_EQ(CountLinesWith(capture.lines(), "\"alpha\""), 1u);
    // The total shows that the repeated frames added nothing beyond one line for each broken
    // track.
    EXPECT_EQ(capture.lines().size(), 3u);
}
