/*
 * Checks the easing curves on their own and then the tweens that use them. The Ease tests call
 * Evaluate directly and compare it with fixed values, symmetries and limits. The fixture tests
 * make tweens through the world's TweenEngine, step the world in frames of 1/60 s and read the
 * transform, float or callback counter the tween drives. Because the clock is virtual, a duration
 * maps to an exact frame number, and many cases check both the frame before the end and the end
 * itself. A Tween is a handle: it can be chained, asked for its state and killed, even after the
 * tween, its target or its world is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/Ease.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// One second is 60 of these, so a duration in seconds times 60 is the frame a tween should end on.
constexpr double kFrame = 1.0 / 60.0;

class Host : public Component {};

// Something a menu would fade: the tween writes it through a setter, like an image's alpha.
class Fader : public Component {
  public:
    float alpha = 1.0f;
};

// Member order matters: tweens and object are references obtained from world, and host is added to
// object, so each needs the ones above it initialised first.
struct TweenFixture : ::testing::Test {
    World world;
    TweenEngine& tweens = world.Get<TweenEngine>();
    Object& object = world.CreateObject("Mover");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    void Frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Step(delta);
    }

    // Tweens a plain float through its address, which also serves as the key for KillTweens. The
    // getter and setter keep the raw pointer, so the float must stay alive for as long as the
    // tween may still step.
    Tween Value(float& value, float end, double duration) {
        float* v = &value;
        return tweens.To([v] { return *v; }, [v](float x) { *v = x; }, end, duration, TweenTarget(v));
    }
};

void ExpectVec3Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees between two rotations, whichever sign their quaternions carry.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // matters because rounding can push the dot product of equal rotations slightly above 1, where
    // acos gives NaN. Rotations 20 degrees apart have a dot product of cos 10, which the factor 2
    // turns back into 20.
    float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// The handle is copied into the coroutine, but out and world are references and must outlive it.
// The frame number goes into the log so that a case can tell exactly when the wait ended.
Routine LogAfterTween(Tween tween, std::vector<std::string>& out, const World& world) {
    co_await tween.Wait();
    out.push_back("resumed on frame " + std::to_string(world.time().frameCount));
}

// Same wait through the free function instead of the member, so both ways are exercised.
Routine LogAfterTweenFree(Tween tween, std::vector<std::string>& out) {
    co_await WaitForTween(tween);
    out.push_back("free wait over");
}

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The ends are compared exactly, not nearly. The usual elastic formula leaves about 0.001
        // instead of 0 at its flat end, so the ends need exact values of their own for a tween to
        // land on its target.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f);
        // Continuous at the ends: the value next to an end is close to it.
        EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 2e-3f);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-4f), 1.0f, 2e-3f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The elastic rows can be checked by hand: OutElastic at 0.1 is 2^-1 * sin(30 degrees) + 1 =
    // 1.25. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutElastic, 0.1f, 1.25f},     {Ease::InOutElastic, 0.25f, 0.0119694f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OutIsInPlayedBackwardsAndInOutIsPointSymmetric) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
        // Runs from 0.05 to 0.95; the exact ends are checked elsewhere. For the quadratic pair at
        // t = 0.25, Out is 1 - 0.75 * 0.75 = 0.4375, the same as 1 - In(0.75).
        for (int i = 1; i < 20; ++i) {
            float t = float(i) / 20.0f;
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << "t=" << t;
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f) << "t=" << t;
        }
    }
}

TEST(Ease, PlainEasesNeverTurnBackWhileBackAndElasticOvershoot) {
    const Ease monotonic[] = {Ease::Linear,   Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                              Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic, Ease::InOutCubic};
    for (Ease ease : monotonic) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        float previous = 0.0f;
        for (int i = 1; i <= 200; ++i) {
            float value = Evaluate(ease, float(i) / 200.0f);
            EXPECT_GE(value, previous) << "step " << i;
            EXPECT_LE(value, 1.0f);
            previous = value;
        }
    }
    // The search starts from 0, the value at the start of the curve, so a result below 0 means the
    // curve really dips under its range. The helper below does the same from 1 for the top.
    auto lowest = [](Ease ease) {
        float low = 0;
        for (int i = 0; i <= 1000; ++i)
            low = std::min(low, Evaluate(ease, float(i) / 1000.0f));
        return low;
    };
    auto highest = [](Ease ease) {
        float high = 1;
        for (int i = 0; i <= 1000; ++i)
            high = std::max(high, Evaluate(ease, float(i) / 1000.0f));
        return high;
    };
    EXPECT_NEAR(highest(Ease::OutBack), 1.1f, 1e-3f);  // the classic 10% overshoot
    EXPECT_NEAR(lowest(Ease::InBack), -0.1f, 1e-3f);
    EXPECT_LT(lowest(Ease::InOutBack), -0.05f);
    EXPECT_GT(highest(Ease::InOutBack), 1.05f);
    EXPECT_GT(highest(Ease::OutElastic), 1.2f);
    EXPECT_LT(lowest(Ease::InElastic), -0.2f);
}

TEST_F(TweenFixture, OneSecondTweenEndsOnTheSixtiethFrameWithTheDefaultOutQuad) {
    int completed = 0;
    Tween tween = tweens.Move(object.transform(), {10, 0, 0}, 1.0).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tween.IsActive());
    Frames(30);
    // Half the time is three quarters of the way with OutQuad.
    EXPECT_NEAR(object.transform().position().x, 7.5f, 1e-3f);
    // Stops at frame 59 to show that the tween does not end early; the single frame after it must
    // end it.
    Frames(29);
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 1);
    // Exact equality: the last step has to write the target itself, not a value computed close to
    // it.
    EXPECT_EQ(object.transform().position(), glm::vec3(10, 0, 0));
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, ANamedEaseReplacesTheDefault) {
    // The setter changes a tween that already exists, which works because nothing has stepped
    // since it was made.
    tweens.Move(object.transform(), {10, 0, 0}, 1.0).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(object.transform().position().x, 5.0f, 1e-3f);
}

TEST_F(TweenFixture, FloatLiteralDurationsEndOnTheirFrame) {
    float value = 0;
    // As a double, 0.1f is about 0.1000000015, slightly more than six frames of 1/60. Without some
    // tolerance in the end test the tween would need a seventh frame.
    Tween tween = Value(value, 1.0f, 0.1f);
    Frames(5);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenFixture, DelayedTweenReadsItsStartWhenTheDelayIsOver) {
    // The delay takes 30 frames and the movement 60, so the tween should end on frame 90 counted
    // from here.
    Tween tween = tweens.Move(object.transform(), {10, 0, 0}, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
    Frames(10);
    object.transform().SetPosition({4, 0, 0});  // moved by something else while the tween waits
    Frames(20);
    EXPECT_EQ(object.transform().position(), glm::vec3(4, 0, 0));
    EXPECT_TRUE(tween.IsActive());
    Frames(30);
    EXPECT_NEAR(object.transform().position().x, 7.0f, 1e-3f);  // half way from 4, not from 0
    Frames(29);
    EXPECT_FALSE(tween.IsComplete());
    Frames(1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(object.transform().position(), glm::vec3(10, 0, 0));
}

TEST_F(TweenFixture, RealTimeTweensRunWhileTheTimeScaleFreezesGameTimeOnes) {
    float realValue = 0, gameValue = 0;
    // SetUpdate(true) puts this tween on real time; the other stays on game time, which the time
    // scale below stops.
    Tween real = Value(realValue, 1.0f, 1.0).SetUpdate(true).SetEase(Ease::Linear);
    Tween game = Value(gameValue, 1.0f, 1.0).SetEase(Ease::Linear);
    world.time().timeScale = 0;
    Frames(30);
    EXPECT_NEAR(realValue, 0.5f, 1e-4f);
    EXPECT_EQ(gameValue, 0.0f);
    Frames(30);
    EXPECT_TRUE(real.IsComplete());
    EXPECT_EQ(realValue, 1.0f);
    Frames(100);
    EXPECT_EQ(gameValue, 0.0f);
    EXPECT_TRUE(game.IsActive());

    // The frozen frames did not count, so the game tween starts from nothing: 60 frames at half
    // speed are 0.5 s, and frame 120 ends it.
    world.time().timeScale = 0.5;  // half speed: the second needs twice the frames
    Frames(60);
    EXPECT_NEAR(gameValue, 0.5f, 1e-4f);
    Frames(59);
    EXPECT_TRUE(game.IsActive());
    Frames(1);
    EXPECT_TRUE(game.IsComplete());
}

TEST_F(TweenFixture, KillLeavesTheValueWhereItIsAndKillCompleteJumpsToTheEnd) {
    float stopped = 0, finished = 0, delayed = 5;
    int stoppedCallbacks = 0, finishedCallbacks = 0, delayedCallbacks = 0;
    Tween a = Value(stopped, 1.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++stoppedCallbacks; });
    Tween b = Value(finished, 1.0f, 1.0).OnComplete([&] { ++finishedCallbacks; });
    Tween c = Value(delayed, 9.0f, 1.0).SetDelay(2.0).OnComplete([&] { ++delayedCallbacks; });
    // 15 frames are a quarter of a second, which puts the linear tween at 0.25 when it is killed.
    Frames(15);
    a.Kill();
    b.Kill(true);
    c.Kill(true);  // still in its delay: it begins and ends at once
    EXPECT_NEAR(stopped, 0.25f, 1e-4f);
    EXPECT_EQ(finished, 1.0f);
    EXPECT_EQ(delayed, 9.0f);
    EXPECT_EQ(finishedCallbacks, 1);
    EXPECT_EQ(delayedCallbacks, 1);
    EXPECT_FALSE(a.IsActive());
    // A plain Kill ends a tween without completing it: it is neither active nor complete, and
    // OnComplete is not called.
    EXPECT_FALSE(a.IsComplete());
    EXPECT_TRUE(b.IsComplete());
    EXPECT_TRUE(c.IsComplete());

    a.Kill(true);  // already over: nothing more happens
    b.Kill(true);
    // Runs well past every original end time, so a tween that was still stepping would change a
    // value or a counter here.
    Frames(120);
    EXPECT_NEAR(stopped, 0.25f, 1e-4f);
    EXPECT_EQ(stoppedCallbacks, 0);
    EXPECT_EQ(finishedCallbacks, 1);
    EXPECT_EQ(delayedCallbacks, 1);
}

TEST_F(TweenFixture, KillTweensEndsOnlyThoseOfTheTarget) {
    Object& other = world.CreateObject("Other");
    Fader& fader = object.AddComponent<Fader>();
    Fader* f = &fader;
    float keyed = 0;
    int completions = 0;
    auto count = [&] { ++completions; };
    tweens.Move(object.transform(), {1, 0, 0}, 1.0).OnComplete(count);
    tweens.Scale(object.transform(), 3.0f, 1.0).OnComplete(count);
    Tween otherMove = tweens.Move(other.transform(), {0, 5, 0}, 1.0).OnComplete(count);
    // This one is keyed by the component, not by its object, so killing the object's tweens below
    // must leave it running although both belong together.
    Tween fade = tweens.To([f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.0f, 1.0, fader);
    Tween byKey = Value(keyed, 1.0f, 1.0);
    Frames(10);

    EXPECT_TRUE(tweens.IsTweening(object));
    EXPECT_EQ(tweens.KillTweens(object.transform(), true), 2);  // a transform's tweens are its object's
    EXPECT_FALSE(tweens.IsTweening(object));
    EXPECT_EQ(object.transform().position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(3));
    EXPECT_EQ(completions, 2);
    // Components and bare keys are targets of their own.
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(tweens.KillTweens(fader), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tweens.KillTweens(TweenTarget(&keyed)), 1);
    EXPECT_FALSE(byKey.IsActive());
    EXPECT_EQ(tweens.KillTweens(object), 0);

    glm::vec3 otherBefore = other.transform().position();
    EXPECT_TRUE(otherMove.IsActive());
    Frames(1);
    EXPECT_GT(other.transform().position().y, otherBefore.y);
    float alphaAtKill = fader.alpha;
    // With the 11 frames before, this takes the other object's move past its 60 frames, which
    // brings the completions to 3.
    Frames(60);
    EXPECT_EQ(fader.alpha, alphaAtKill);
    EXPECT_EQ(other.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenFixture, ATweenOfADestroyedTargetStopsQuietly) {
    LogCapture capture;
    Object& doomed = world.CreateObject("Doomed");
    Object& doomedWhileDelayed = world.CreateObject("Later");
    // Only this component is destroyed later while its object stays, unlike the two whole objects
    // above. The getter and setter hold a raw pointer to it, so one more call after its
    // destruction would touch freed memory.
    Fader& fader = object.AddComponent<Fader>();
    Fader* f = &fader;
    int callbacks = 0, writes = 0;
    Tween move = tweens.Move(doomed.transform(), {5, 5, 5}, 1.0).OnComplete([&] { ++callbacks; });
    Tween delayed = tweens.Scale(doomedWhileDelayed.transform(), 2.0f, 1.0).SetDelay(1.0).OnComplete([&] {
        ++callbacks;
    });
    Tween fade = tweens
                     .To([f] { return f->alpha; },
                         [f, &writes](float a) {
                             f->alpha = a;
                             ++writes;
                         },
                         0.0f, 1.0, fader)
                     .OnComplete([&] { ++callbacks; });
    Frames(20);
    const int writesBefore = writes;
    // One write per frame while the target lives gives the later comparison a known starting
    // point.
    EXPECT_EQ(writesBefore, 20);
    world.Destroy(doomed);
    world.Destroy(doomedWhileDelayed);
    world.Destroy(fader);
    Frames(60);

    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_EQ(writes, writesBefore);  // not one write into the destroyed component
    move.Kill(true);                  // the handle outlives the object; completing it now must not touch it
    fade.Kill(true);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // Losing a target is normal, so nothing at all may be logged for it.
    EXPECT_TRUE(capture.lines().empty());
}

TEST(TweenLifetime, HandlesOutliveTheirWorld) {
    Tween tween;
    // Declared outside the block because the callback refers to it and the handle outlives the
    // world.
    int callbacks = 0;
    {
        World world;
        Object& object = world.CreateObject("Short lived");
        tween = world.Get<TweenEngine>().Move(object.transform(), {1, 1, 1}, 1.0).OnComplete([&] {
            ++callbacks;
        });
        world.Step(kFrame);
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
    // On a handle whose world is gone the setters do nothing but still return something to chain
    // on. An empty handle, as below, behaves the same.
    tween.SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 0);
    Tween none;
    none.SetEase(Ease::InBack).Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());
}

TEST_F(TweenFixture, CompletionCallbacksChainAndNewTweensMoveFromTheNextFrame) {
    Transform& t = object.transform();
    Tween second;
    tweens.Move(t, {1, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete([&] {
        // The cast to int cuts off fractions, so x=1 appears only if the final position was
        // written before the callback ran; 0.99 would read as 0.
        log.push_back("first done at x=" + std::to_string(int(t.position().x)));
        second = tweens.Move(t, {2, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("second done");
        });
    });
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"first done at x=1"}));
    EXPECT_EQ(t.position(), glm::vec3(1, 0, 0));  // the new tween waited for the next frame
    EXPECT_TRUE(second.IsActive());
    // Frame 31 is the second tween's first step: 1/30 of the way from 1 to 2.
    Frames(1);
    EXPECT_NEAR(t.position().x, 1.0f + 1.0f / 30.0f, 1e-4f);
    Frames(29);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(t.position(), glm::vec3(2, 0, 0));
}

TEST_F(TweenFixture, ACallbackMayKillTweensLaterInTheSameFrame) {
    float a = 0, b = 0, c = 0;
    Tween later;
    // All three tweens would end on frame 30. This callback runs first and decides the other two:
    // b is killed before its last step and so stays just below 1, while c is completed on the spot
    // and logs "c" from inside this call.
    Value(a, 1.0f, 0.5).OnComplete([&] {
        log.push_back("a");
        later.Kill();
        tweens.KillTweens(TweenTarget(&c), true);
        tweens.KillAll();  // the tween running this callback is already complete
    });
    later = Value(b, 1.0f, 0.5).OnComplete([&] { log.push_back("b"); });
    Value(c, 1.0f, 0.5).OnComplete([&] { log.push_back("c"); });
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_LT(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, ACallbackMayEndItsOwnTween) {
    float a = 0, b = 0, c = 0;
    int completions = 0;
    // Captured by reference, because the handles get their values only after the callbacks have
    // been built.
    Tween stopsItself, completesItself;
    // Killed in its first update, at 1/60 of the way: OutQuad gives 1 - (59/60) * (59/60), about
    // 0.033, which lies within the limits checked below.
    stopsItself = Value(a, 1.0f, 1.0).OnUpdate([&] { stopsItself.Kill(); });
    completesItself =
        Value(b, 1.0f, 1.0).OnUpdate([&] { completesItself.Kill(true); }).OnComplete([&] { ++completions; });
    // A setter that ends the tween writing through it, as a slider reaching its limit might.
    float* v = &c;
    TweenEngine* engine = &tweens;
    tweens
        .To([v] { return *v; },
            [v, engine](float x) {
                *v = x;
                // At frame 6 the value is 0.1 and does not pass the test; frame 7 writes 7/60,
                // about 0.117, and ends the tween. The write comes before the kill, so that value
                // stays.
                if (x > 0.1f) engine->KillTweens(TweenTarget(v));
            },
            1.0f, 1.0, TweenTarget(v))
        .SetEase(Ease::Linear);
    Frames(10);
    EXPECT_FALSE(stopsItself.IsActive());
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 0.1f);
    EXPECT_TRUE(completesItself.IsComplete());
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(c, 7.0f / 60.0f, 1e-4f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, AnEndedTweenLetsGoOfItsCallbacks) {
    auto token = std::make_shared<int>(0);
    float a = 0, b = 0;
    Tween finishes = Value(a, 1.0f, 0.1).OnComplete([token] { ++*token; });
    // Holding its own handle in its callback must not keep the tween alive forever.
    Tween killed = Value(b, 1.0f, 5.0);
    // The copy of the handle makes a cycle: the tween holds the callback and the callback holds
    // the tween. Ending the tween must drop the callback to break it.
    killed.OnUpdate([token, killed] { ++*token; });
    // One reference here and one in each of the two callbacks.
    EXPECT_EQ(token.use_count(), 3);
    Frames(6);
    EXPECT_TRUE(finishes.IsComplete());
    killed.Kill();
    Frames(1);
    // Both handles are still in scope, so the callbacks were released because the tweens ended,
    // not because the handles went away.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 7);  // six updates, one completion
}

TEST_F(TweenFixture, ATweenMadeDuringAFrameFirstMovesOnTheNext) {
    class StartsATween : public Component {
      public:
        float value = 0;
        Tween tween;

      protected:
        void Update() override {
            // An unassigned handle tests false, so the tween is made in the first Update only.
            if (tween) return;
            float* v = &value;
            tween =
                world().Get<TweenEngine>().To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0, *this);
            tween.SetEase(Ease::Linear);
        }
    };
    auto& starter = world.CreateObject("Starter").AddComponent<StartsATween>();
    Frames(1);
    ASSERT_TRUE(starter.tween.IsActive());
    // The tween was made during this frame's Update, and this frame's animation must pass it over.
    EXPECT_EQ(starter.value, 0.0f);
    Frames(1);
    EXPECT_NEAR(starter.value, 1.0f / 60.0f, 1e-5f);
    // Together with the one step already taken this makes 60, so the frame it was made in costs it
    // nothing.
    Frames(59);
    EXPECT_TRUE(starter.tween.IsComplete());
}

TEST_F(TweenFixture, RotateTurnsTheShortWayRound) {
    Transform& t = object.transform();
    // From 350 to 10 degrees is 20 the short way and 340 the long way. Turning the long way would
    // pass 180, where the two distances add up to 170 + 170 = 340 instead of 20.
    t.SetEulerAngles({0, 350, 0});
    const glm::quat start = t.rotation();
    const glm::quat goal = Transform::QuatFromEuler({0, 10, 0});
    tweens.Rotate(t, glm::vec3(0, 10, 0), 1.0).SetEase(Ease::Linear);
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Every step stays on the 20° arc through 0: never further than 20° from either end.
        largest = std::max(largest, DegreesBetween(t.rotation(), start) + DegreesBetween(t.rotation(), goal));
        // Frame 30 is half way, where the short arc crosses 0 degrees.
        if (i == 29) {
            EXPECT_NEAR(DegreesBetween(t.rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.05f);
        }
    }
    EXPECT_NEAR(largest, 20.0f, 0.05f);
    EXPECT_LT(DegreesBetween(t.rotation(), goal), 0.01f);
}

TEST_F(TweenFixture, EulerTweensSpinByTheAnglesAsWritten) {
    Transform& t = object.transform();
    // As rotations, 0 and 360 degrees are the same, so a tween between quaternions would stand
    // still. Interpolating the angles themselves gives a full turn, a quarter every 15 frames.
    Tween spin = tweens.LocalRotateEuler(t, {0, 360, 0}, 1.0).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 0.05f);
    Frames(15);
    // Measured as an angle from rest, which does not depend on how a half turn reads back as Euler
    // angles.
    EXPECT_NEAR(DegreesBetween(t.localRotation(), glm::quat(1, 0, 0, 0)), 180.0f, 0.05f);
    Frames(15);
    EXPECT_NEAR(t.localEulerAngles().y, 270.0f, 0.05f);
    Frames(15);
    EXPECT_TRUE(spin.IsComplete());
    EXPECT_LT(DegreesBetween(t.localRotation(), glm::quat(1, 0, 0, 0)), 0.01f);

    // World angles under a turned parent land on the asked world angles.
    Object& parent = world.CreateObject("Turntable");
    parent.transform().SetEulerAngles({0, 90, 0});
    object.SetParent(&parent);
    tweens.RotateEuler(t, {0, 45, 0}, 0.5);
    Frames(30);
    EXPECT_NEAR(t.eulerAngles().y, 45.0f, 0.05f);
    // The parent already turns by 90, so a world angle of 45 needs a local one of 45 - 90 = -45,
    // read back as 315.
    EXPECT_NEAR(t.localEulerAngles().y, 315.0f, 0.05f);
}

TEST_F(TweenFixture, TransformTweensLandOnTheirTargetsInTheirSpace) {
    Object& parent = world.CreateObject("Shelf");
    // The parent's offset and scale make local and world values differ, so a tween that worked in
    // the wrong space would miss its target. World (12, 4, 0) is local ((12 - 10) / 2, 4 / 2, 0) =
    // (1, 2, 0), and local (1, 1, 0) is world (12, 2, 0).
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(2));
    Object& world1 = world.CreateObject("A", &parent);
    Object& local1 = world.CreateObject("B", &parent);
    Object& looker = world.CreateObject("Eye");
    looker.transform().SetPosition({0, 0, 0});

    tweens.Move(world1.transform(), {12, 4, 0}, 0.5);
    // Two tweens run on this transform at once, as on the one above. They write different
    // properties and must not disturb each other.
    tweens.LocalMove(local1.transform(), {1, 1, 0}, 0.5);
    tweens.Scale(local1.transform(), glm::vec3(1, 2, 3), 0.5);
    tweens.LookAt(looker.transform(), {5, 0, 0}, 0.5);
    tweens.LocalRotate(world1.transform(), Transform::QuatFromEuler({0, 0, 90}), 0.5);
    Frames(30);

    ExpectVec3Near(world1.transform().position(), {12, 4, 0});
    ExpectVec3Near(world1.transform().localPosition(), {1, 2, 0});
    ExpectVec3Near(local1.transform().localPosition(), {1, 1, 0});
    ExpectVec3Near(local1.transform().position(), {12, 2, 0});
    ExpectVec3Near(local1.transform().localScale(), {1, 2, 3});
    ExpectVec3Near(looker.transform().forward(), {1, 0, 0});
    EXPECT_NEAR(world1.transform().localEulerAngles().z, 90.0f, 0.05f);
}

TEST_F(TweenFixture, ValueTweensReadTheirStartWhenTheyBeginAndReportEachFrame) {
    float volume = 1.0f;
    int updates = 0;
    Tween fade = Value(volume, 0.0f, 0.5).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    volume = 0.8f;  // set after the tween was made but before it began
    // Half way from 0.8 to 0 is 0.4; a start read when the tween was made would give 0.5.
    Frames(15);
    EXPECT_NEAR(volume, 0.4f, 1e-4f);
    EXPECT_EQ(updates, 15);
    Frames(15);
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_EQ(volume, 0.0f);
    // One update per frame, the finishing frame included.
    EXPECT_EQ(updates, 30);

    glm::vec4 colour(1, 1, 1, 1);
    glm::vec4* c = &colour;
    // The same call also takes vectors, here four and then three components. The red channel
    // starts and ends at 1 and must stay exactly there.
    tweens
        .To([c] { return *c; }, [c](const glm::vec4& v) { *c = v; }, glm::vec4(1, 0, 0, 0), 1.0,
            TweenTarget(c))
        .SetEase(Ease::Linear);
    glm::vec3 offset(0);
    glm::vec3* o = &offset;
    tweens
        .To([o] { return *o; }, [o](const glm::vec3& v) { *o = v; }, glm::vec3(0, 0, -3), 1.0, TweenTarget(o))
        .SetEase(Ease::InQuad);
    Frames(30);
    EXPECT_NEAR(colour.y, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.w, 0.5f, 1e-4f);
    EXPECT_EQ(colour.x, 1.0f);
    // InQuad at half time is a quarter of the way: -3 * 0.25 = -0.75.
    EXPECT_NEAR(offset.z, -0.75f, 1e-4f);
}

TEST_F(TweenFixture, LoopsRestartOrPlayBack) {
    float restart = 0, yoyo = 0, endless = 0;
    Tween r = Value(restart, 1.0f, 0.5).SetEase(Ease::Linear).SetLoops(3);
    Tween y = Value(yoyo, 1.0f, 0.5).SetEase(Ease::Linear).SetLoops(2, TweenLoop::Yoyo);
    Tween e = Value(endless, 1.0f, 0.5).SetEase(Ease::Linear).SetLoops(-1, TweenLoop::Yoyo);
    // 45 frames are one and a half rounds of 30.
    Frames(45);
    EXPECT_NEAR(restart, 0.5f, 1e-4f);  // half way through the second round
    EXPECT_NEAR(yoyo, 0.5f, 1e-4f);     // half way back
    Frames(15);
    EXPECT_TRUE(y.IsComplete());
    // Two yoyo rounds go out and back, so a completed tween rests at its start value. The
    // restarting one below finishes its third round at 1.
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_TRUE(r.IsActive());
    Frames(30);
    EXPECT_TRUE(r.IsComplete());
    EXPECT_EQ(restart, 1.0f);
    Frames(600);
    EXPECT_TRUE(e.IsActive());
    // An endless tween has no last round to finish, so completing it puts the value at the tween's
    // own end value, whichever way it was playing.
    e.Kill(true);
    EXPECT_EQ(endless, 1.0f);
}

TEST_F(TweenFixture, RoutinesCanWaitForATween) {
    float value = 0;
    Tween tween = Value(value, 1.0f, 1.0);
    // The 10 s delay keeps this tween from writing the shared value, so it only serves as
    // something to wait for.
    Tween killed = Value(value, 1.0f, 5.0).SetDelay(10);
    host.StartRoutine(LogAfterTween(tween, log, world));
    host.StartRoutine(LogAfterTweenFree(killed, log));
    Frames(60);  // the tween ends in frame 60's animation, after routines ran
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"resumed on frame 61"}));
    // Killing without completing must also release a waiting routine, or it would hang for good.
    killed.Kill();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"resumed on frame 61", "free wait over"}));

    log.clear();
    // The body runs through inside StartRoutine, so the entry is there without another step and
    // carries the current frame number, 62.
    host.StartRoutine(LogAfterTween(tween, log, world));  // already over: no wait at all
    EXPECT_EQ(log, (std::vector<std::string>{"resumed on frame 62"}));
}
