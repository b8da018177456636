/*
 * Builds two particle effects as templates and registers them with the resources under a shared
 * path prefix. Each builder creates one object holding an emitter, tuned here, and a
 * SymptomEffect. Neither emitter plays on awake, so creating the object alone emits nothing.
 */
#include "scene/prefabs/EffectTemplates.h"

#include <string>

#include "content/SymptomEffect.h"
#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "engine/render/ParticleEmitter.h"

namespace {

engine::Object& Dizzy(engine::World& world, engine::Object* parent) {
    engine::Object& root = world.CreateObject("Dizzy", parent);
    auto& stars = root.AddComponent<engine::ParticleEmitter>(11u);
    stars.playOnAwake = false;
    stars.rate = 14.0f;
    stars.lifetime = 1.0f;
    stars.lifetimeJitter = 0.2f;
    stars.startSize = 0.12f;
    stars.endSize = 0.04f;
    stars.startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    stars.endColor = {1.0f, 1.0f, 0.7f, 0.0f};
    stars.velocity = {0.0f, 0.05f, 0.0f};
    stars.velocityJitter = 0.25f;
    stars.spawnRadius = 0.3f;
    stars.gravity = {0.0f, 0.0f, 0.0f};
    // Above the steady load: 14 a second living about 1 second keeps roughly 14 stars alive.
    stars.maxParticles = 40;
    stars.loop = true;
    root.AddComponent<SymptomEffect>();
    return root;
}

engine::Object& Cough(engine::World& world, engine::Object* parent) {
    engine::Object& root = world.CreateObject("Cough", parent);
    auto& puff = root.AddComponent<engine::ParticleEmitter>(23u);
    puff.playOnAwake = false;
    // A greenish cloud, big and dense enough to read from the doctor's place.
    puff.rate = 60.0f;
    puff.lifetime = 0.7f;
    puff.lifetimeJitter = 0.15f;
    puff.startSize = 0.08f;
    puff.endSize = 0.34f;
    puff.startColor = {0.72f, 0.86f, 0.52f, 0.9f};
    puff.endColor = {0.82f, 0.9f, 0.7f, 0.0f};
    puff.velocityJitter = 0.35f;
    puff.spawnRadius = 0.03f;
    // Positive y, so the cloud drifts up instead of falling.
    puff.gravity = {0.0f, 0.3f, 0.0f};
    puff.maxParticles = 40;
    puff.loop = false;
    // One burst: 60 a second for 0.35 seconds is about 21 puffs, within the cap of 40.
    puff.duration = 0.35f;
    root.AddComponent<SymptomEffect>().speed = 1.6f;
    return root;
}

}  // namespace

engine::Template EffectTemplates::Dizzy() {
    // The leading :: is needed: a bare Dizzy here would name this member function, not the builder
    // above.
    return ::Dizzy;
}

engine::Template EffectTemplates::Cough() {
    return ::Cough;
}

void EffectTemplates::RegisterAll(engine::Resources& resources) {
    resources.RegisterTemplate(std::string(Const::PARTICLE_PATH) + "Dizzy", Dizzy());
    resources.RegisterTemplate(std::string(Const::PARTICLE_PATH) + "Cough", Cough());
}
