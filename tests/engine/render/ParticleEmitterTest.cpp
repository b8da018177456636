/*
 * Checks a particle emitter by counting and inspecting its live particles after simulated time.
 * The cases that use the fixture's Make then let a HeadlessClock run the world for some seconds,
 * so births, ageing and deaths happen as the world advances. The burst case calls Simulate itself
 * and compares position, colour and size with values worked out by hand. Counts that follow from a
 * rate may be one off, since a birth can fall on either side of the moment of reading.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"

using namespace engine;

namespace {

class ParticleEmitterTest : public ::testing::Test {
  protected:
    // The reference points into the fixture's world and is good only while that world keeps the
    // object. Rate and lifetime are set after AddComponent, so nothing done while the component is
    // being added sees them.
    ParticleEmitter& Make(float rate, float lifetime) {
        Object& o = world.CreateObject("Sparks");
        o.transform().SetPosition({1, 2, 3});
        auto& e = o.AddComponent<ParticleEmitter>(42);
        e.rate = rate;
        e.lifetime = lifetime;
        return e;
    }
    World world;
};

}  // namespace

TEST_F(ParticleEmitterTest, SteadyRateReachesBirthsTimesLifetime) {
    ParticleEmitter& e = Make(20, 0.5f);
    e.gravity = glm::vec3(0.0f);
    HeadlessClock clock(world);
    // A quarter of a second is shorter than the lifetime, so nothing has died yet: 20 * 0.25 = 5.
    clock.RunSeconds(0.25);
    EXPECT_NEAR(double(e.particleCount()), 5.0, 1.0);
    clock.RunSeconds(2);
    // In balance: 20 a second living half a second each.
    EXPECT_NEAR(double(e.particleCount()), 10.0, 1.0);
    for (const auto& p : e.particles())
        EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticleEmitterTest, CapLimitsLiveParticles) {
    ParticleEmitter& e = Make(1000, 10);
    e.maxParticles = 25;
    // The rate asks for 1000 births and none gets old enough to die, so only the cap can hold the
    // count at 25.
    HeadlessClock(world).RunSeconds(1);
    EXPECT_EQ(e.particleCount(), 25u);
    e.Emit(10);
    EXPECT_EQ(e.particleCount(), 25u);
}

TEST_F(ParticleEmitterTest, StopLetsParticlesDieAndClearDropsThem) {
    ParticleEmitter& e = Make(50, 0.4f);
    HeadlessClock clock(world);
    clock.RunSeconds(0.3);
    ASSERT_GT(e.particleCount(), 5u);
    e.Stop();
    EXPECT_FALSE(e.isEmitting());
    EXPECT_TRUE(e.isAlive());
    // Half a second outlasts the 0.4 s lifetime, so even a particle born just before Stop is gone.
    clock.RunSeconds(0.5);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FALSE(e.isAlive());

    e.Play();
    clock.RunSeconds(0.2);
    ASSERT_GT(e.particleCount(), 0u);
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST_F(ParticleEmitterTest, OneShotEmitsForItsDurationOnly) {
    ParticleEmitter& e = Make(100, 5);
    e.loop = false;
    e.duration = 0.1f;
    HeadlessClock clock(world);
    // 100 a second for 0.1 s makes 10 births, and the 5 s lifetime outlasts the run, so the live
    // count is the total born.
    clock.RunSeconds(1);
    EXPECT_FALSE(e.isEmitting());
    EXPECT_NEAR(double(e.particleCount()), 10.0, 1.0);
}

TEST_F(ParticleEmitterTest, BurstMovesUnderGravityAndFades) {
    Object& o = world.CreateObject("Burst");
    o.transform().SetPosition({0, 5, 0});
    auto& e = o.AddComponent<ParticleEmitter>(7);
    e.playOnAwake = false;
    e.velocity = {2, 0, 0};
    e.gravity = {0, -10, 0};
    e.lifetime = 2;
    e.startColor = {1, 0, 0, 1};
    e.endColor = {1, 0, 0, 0};
    e.startSize = 0.2f;
    e.endSize = 0.0f;
    // Awake ran with playOnAwake still set; a burst-only emitter stops first.
    e.Stop(true);
    e.Emit(3);
    ASSERT_EQ(e.particleCount(), 3u);
    // One second is half the 2 s lifetime, so alpha and size end half way. Summing the steps gives
    // y = 5 - 10 * 0.0001 * 5050 = -0.05.
    for (int i = 0; i < 100; ++i)
        e.Simulate(0.01f);
    for (const auto& p : e.particles()) {
        EXPECT_NEAR(p.position.x, 2.0f, 1e-3f);
        // Semi-implicit Euler at 100 steps a second: close to 5 - 5t² at t = 1.
        EXPECT_NEAR(p.position.y, 0.0f, 0.1f);
        EXPECT_NEAR(p.color.w, 0.5f, 1e-3f);
        EXPECT_NEAR(p.size, 0.1f, 1e-3f);
    }
}

TEST_F(ParticleEmitterTest, TimeScaleSlowsTheSimulationAndSeedsRepeat) {
    // Each run builds its own World, so nothing carries over between the runs being compared.
    auto run = [](double scale, uint64_t seed) {
        World w;
        w.time().timeScale = scale;
        Object& o = w.CreateObject("Puff");
        auto& e = o.AddComponent<ParticleEmitter>(seed);
        e.rate = 30;
        e.lifetime = 10;
        e.spawnRadius = 1;
        e.velocityJitter = 1;
        HeadlessClock(w).RunSeconds(1);
        std::vector<float> xs;
        for (const auto& p : e.particles())
            xs.push_back(p.position.x);
        return xs;
    };
    EXPECT_NEAR(double(run(1.0, 5).size()), 30.0, 1.0);
    EXPECT_NEAR(double(run(0.5, 5).size()), 15.0, 1.0);
    EXPECT_TRUE(run(0.0, 5).empty());
    EXPECT_EQ(run(1.0, 5), run(1.0, 5));
    EXPECT_NE(run(1.0, 5), run(1.0, 6));
}
