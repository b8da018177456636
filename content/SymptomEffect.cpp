/*
 * Adds up frame time until the delay has passed, then plays the emitter once.
 */
#include "content/SymptomEffect.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

void SymptomEffect::Update() {
    engine::ParticleEmitter* emitter = GetComponent<engine::ParticleEmitter>();
    if (!emitter) return;
    // Set on each update, even after playing starts, so the direction follows the effect's
    // rotation.
    if (speed > 0.0f) emitter->velocity = transform().forward() * speed;
    if (playing_) return;
    age_ += float(world().time().deltaTime);
    if (age_ < delay) return;
    playing_ = true;
    emitter->Play();
}
