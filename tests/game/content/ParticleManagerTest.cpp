/*
 * Follows an effect from a patient's animation call, through the particle manager, to an instance
 * that is placed, emits and is finally destroyed. The instance is placed some fixed steps after
 * the call, so tests step the world with UntilPlaced and then inspect the root objects found by
 * Live. Tremble, sick and fever work differently: they are objects under the patient that only get
 * switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ParticleManager.h"
#include "content/ParticleSetupAnimation.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "scene/prefabs/EffectTemplates.h"
#include "tests/game/content/ContentFixture.h"

namespace {

class ParticleManagerTest : public ContentFixture {
  protected:
    ParticleManagerTest() {
        // Registered before anything asks for an effect, since a name without a template shows
        // nothing and logs nothing.
        EffectTemplates::RegisterAll(resources());
        particles = &world->CreateObject("ParticleManager").AddComponent<ParticleManager>();
        patient = &world->CreateObject("Patient");
        patient->transform().SetPosition({3.0f, 0.0f, 7.0f});
        setup = &patient->AddComponent<ParticleSetupAnimation>();
        engine::Object& mouth = world->CreateObject("Mouth", patient);
        // With the unrotated patient at (3, 0, 7), this puts the mouth at world (3, 1.6, 7.2),
        // where the coughs are expected.
        mouth.transform().SetLocalPosition({0.0f, 1.6f, 0.2f});
        setup->coughtSet = &mouth;
        for (auto* slot : {&setup->tremble, &setup->sick, &setup->fever}) {
            engine::Object& effect = world->CreateObject("Effect", patient);
            effect.SetActive(false);
            *slot = &effect;
        }
        FixedFrames(1);
    }

    // Looks at root objects only, so an instance hung under a parent would not be counted, and
    // skips those already destroyed.
    std::vector<engine::Object*> Live(const std::string& name) const {
        std::vector<engine::Object*> found;
        for (engine::Object* root : world->roots())
            if (root->name() == name && !root->destroyed()) found.push_back(root);
        return found;
    }
    // Steps until an instance of `name` has been placed away from the origin; returns the game time then.
    double UntilPlaced(const std::string& name, size_t count = 1) {
        // The wait is bounded to twenty steps, so an effect that is never placed fails the test
        // instead of hanging it.
        for (int i = 0; i < 20; ++i) {
            size_t placed = 0;
            // An instance at the origin counts as not yet placed, so the helper suits only effects
            // whose target lies more than 0.01 away from it.
            for (engine::Object* effect : Live(name))
                if (glm::length(effect->transform().position()) > 0.01f) ++placed;
            if (placed >= count) return world->time().time;
            FixedFrames(1);
        }
        ADD_FAILURE() << name << " never placed";
        return 0;
    }

    ParticleManager* particles = nullptr;
    engine::Object* patient = nullptr;
    ParticleSetupAnimation* setup = nullptr;
};

TEST_F(ParticleManagerTest, DizzyIsPlacedAboveTheSpotWhateverThePatientsPosition) {
    setup->CallDizzy();
    UntilPlaced("Dizzy");
    auto effects = Live("Dizzy");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(glm::distance(effects[0]->transform().position(), glm::vec3(0.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
    const glm::quat expected = engine::Transform::QuatFromEuler({90.0f, 0.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(effects[0]->transform().rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(effects[0]->parent(), nullptr) << "spawned at the scene root";
}

TEST_F(ParticleManagerTest, TwoQuickCoughsMakeTwoInstancesEachGoneItsOwnTimeAfterPlacement) {
    setup->CallCough();
    FixedFrames(2);
    setup->CallCough();
    UntilPlaced("Cough", 2);
    ASSERT_EQ(Live("Cough").size(), 2u);
    for (engine::Object* effect : Live("Cough"))
        EXPECT_NEAR(glm::distance(effect->transform().position(), glm::vec3(3.0f, 1.6f, 7.2f)), 0.0f, 1e-4f);

    // The first goes 0.7 s (plus the step after placement) before the second.
    int frames = 0;
    // The frame limit ends the loop even if neither cough ever goes.
    while (Live("Cough").size() == 2 && frames < 100) {
        FixedFrames(1);
        ++frames;
    }
    // At 0.02 s a step, 0.7 s is 35 frames, and the tolerance accepts 33 to 37.
    EXPECT_NEAR(frames * 0.02, 0.7, 0.05);
    EXPECT_EQ(Live("Cough").size(), 1u);
    // The second cough was asked for two steps after the first, so two more steps must see it gone
    // as well.
    FixedFrames(2);
    EXPECT_TRUE(Live("Cough").empty());
}

TEST_F(ParticleManagerTest, AnEffectOutlivesThePatientThatAskedForIt) {
    setup->CallCough();
    FixedFrames(1);
    // The patient goes one step after asking, before the test waits for the placement, so the
    // effect must not depend on it from then on.
    world->Destroy(*patient);
    UntilPlaced("Cough");
    EXPECT_EQ(Live("Cough").size(), 1u);
    // 40 steps are 0.8 s, longer than the 0.7 s a cough lasts.
    FixedFrames(40);
    EXPECT_TRUE(Live("Cough").empty()) << "destroyed by the particle manager";
}

TEST_F(ParticleManagerTest, APausedGameHoldsTheEffect) {
    setup->CallDizzy();
    UntilPlaced("Dizzy");
    world->time().timeScale = 0.0;
    // 400 steps would be 8 s of running time, well over the 4.2 s (210 steps) that end the effect
    // below, so only the time scale can be holding it.
    FixedFrames(400);
    EXPECT_EQ(Live("Dizzy").size(), 1u);
    world->time().timeScale = 1.0;
    FixedFrames(210);
    EXPECT_TRUE(Live("Dizzy").empty());
}

TEST_F(ParticleManagerTest, TheEffectStartsEmittingOnlyOncePlaced) {
    setup->CallDizzy();
    UntilPlaced("Dizzy");
    engine::ParticleEmitter* stars = Live("Dizzy")[0]->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(stars, nullptr);
    FixedFrames(10);
    EXPECT_TRUE(stars->isEmitting());
    for (const auto& p : stars->particles())
        EXPECT_GT(p.position.y, 1.0f) << "no particle born at the template's origin";
}

TEST_F(ParticleManagerTest, AMissingEffectShowsNothingAndSaysNothing) {
    engine::LogCapture log;
    const size_t before = world->objectCount();
    particles->StartParticle("Sneeze", {1, 1, 1}, glm::quat(1, 0, 0, 0), 1.0f);
    FixedFrames(10);
    EXPECT_EQ(world->objectCount(), before);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ParticleManagerTest, TheModelsOwnEffectsAreSwitchedOnByName) {
    // The event name selects the call, and the result tells whether the name was known: CallSneeze
    // at the end gives false.
    EXPECT_TRUE(setup->OnAnimationEvent("CallTremble"));
    EXPECT_TRUE(setup->OnAnimationEvent("CallFever"));
    EXPECT_TRUE(setup->tremble->activeSelf());
    EXPECT_TRUE(setup->fever->activeSelf());
    EXPECT_FALSE(setup->sick->activeSelf());
    setup->CallSick();
    EXPECT_TRUE(setup->sick->activeSelf());
    EXPECT_FALSE(setup->OnAnimationEvent("CallSneeze"));
}

}  // namespace
