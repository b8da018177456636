/*
 * Runs a particle system on the CPU. Update passes the frame's delta to Simulate, which first
 * moves, fades and removes the live particles and then spawns new ones, so a newborn is not aged
 * in its first frame. Play and Stop only switch the emission, while Emit spawns directly.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/runtime/World.h"

namespace engine {

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Update() {
    Simulate(float(world().time().deltaTime));
}

void ParticleEmitter::Play() {
    // Calling Play while already emitting leaves the clock and the carried fraction alone.
    if (!emitting_) {
        playTime_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    emitting_ = true;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count && particles_.size() < maxParticles; ++i)
        Spawn();
}

float ParticleEmitter::RandomSigned() {
    // From the top 24 bits ourselves: the standard's distributions differ between libraries.
    return float(random_() >> 40) * (2.0f / 16777216.0f) - 1.0f;
}

glm::vec3 ParticleEmitter::RandomInBall(float radius) {
    if (radius <= 0.0f) return glm::vec3(0.0f);
    // Rejection sampling keeps the ball uniform; the loop ends fast (a ball fills half its cube).
    for (int tries = 0; tries < 16; ++tries) {
        // Braces evaluate left to right, so x, y and z draw from the sequence in a fixed order.
        glm::vec3 p{RandomSigned(), RandomSigned(), RandomSigned()};
        if (glm::dot(p, p) <= 1.0f) return p * radius;
    }
    return glm::vec3(0.0f);
}

void ParticleEmitter::Spawn() {
    Particle p;
    p.position = transform().position() + RandomInBall(spawnRadius);
    p.velocity = velocity + RandomInBall(velocityJitter);
    p.color = startColor;
    p.size = startSize;
    // The floor keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(lifetime + RandomSigned() * lifetimeJitter, 1e-3f);
    particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.color = startColor + (endColor - startColor) * t;
        p.size = startSize + (endSize - startSize) * t;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    float active = dt;
    // The last frame emits only for the time left: at 4.9 of 5 seconds, a dt of 0.5 counts as 0.1.
    if (!loop) active = std::clamp(duration - playTime_, 0.0f, dt);
    playTime_ += dt;
    emitDebt_ += rate * active;
    // At rate 10 and dt 0.016 the debt grows by 0.16 a frame, so the seventh frame spawns one and
    // carries 0.12 over.
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        // The debt is paid even at the cap, so no burst follows when room appears.
        if (particles_.size() < maxParticles) Spawn();
    }
    if (!loop && playTime_ >= duration) emitting_ = false;
}

}  // namespace engine
