/*
 * Loads an effect template, makes an instance, poses it and destroys it after a time.
 * StartParticle only starts Spawn as a routine; Spawn awaits LoadParticle, which hands over its
 * result through a callback, then waits for fixed updates around the placing. Objects are held by
 * reference handles across the waits and looked up again afterwards, as they may be gone by then.
 */
#include "content/ParticleManager.h"

#include <memory>

#include "content/RequestPolling.h"
#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"

void ParticleManager::StartParticle(std::string obj, glm::vec3 pos, glm::quat rot, float time) {
    StartRoutine(Spawn(std::move(obj), pos, rot, time));
}

engine::Routine ParticleManager::LoadParticle(std::string path, ObjectCallback act,
                                              engine::Transform* parent) {
    engine::World& world = engine::World::Current();
    engine::Ref<engine::Object> parentRef(parent ? &parent->object() : nullptr);
    // Remembered apart from the reference, which reads null both for a parent that has gone and
    // for none asked; without it the instance would land at the scene root.
    const bool wantsParent = parent != nullptr;
    std::shared_ptr<const engine::Template> prefab;
    co_await PollUntilDone(world.Get<engine::Resources>().LoadTemplateAsync(path), prefab);
    engine::Object* parentObject = parentRef.get();
    if (parentObject && parentObject->destroyed()) parentObject = nullptr;
    // A missing effect is not worth a warning: the patient simply shows none.
    if (!prefab || (wantsParent && !parentObject)) {
        act(nullptr);
        co_return;
    }
    act(&world.Instantiate(*prefab, parentObject));
}

engine::Routine ParticleManager::Spawn(std::string obj, glm::vec3 pos, glm::quat rot, float time) {
    co_await engine::WaitForFixedUpdate();
    engine::Ref<engine::Object> instance;
    // The callback writes to a local of this routine, which stays alive while the load is awaited.
    co_await LoadParticle(
        std::string(Const::PARTICLE_PATH) + obj, [&instance](engine::Object* made) { instance = made; },
        nullptr);
    if (!instance) co_return;
    co_await engine::WaitForFixedUpdate();
    if (engine::Object* effect = instance.get()) {
        effect->transform().SetPosition(pos);
        effect->transform().SetRotation(rot);
    }
    co_await engine::WaitForFixedUpdate();
    // Game time, so a paused game holds the effect.
    co_await engine::WaitForSeconds(time);
    world().Destroy(instance.get());
}
