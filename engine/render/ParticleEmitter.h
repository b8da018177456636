#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Sparks, puffs and confetti: particles born at the object, moving in world space under gravity,
// fading out at the end of their life. Simulated every frame on game time (so the time scale slows
// them and headless runs see the same counts); the renderer draws each as a camera-facing square.
class ParticleEmitter : public Component {
  public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        float size = 0.1f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    float rate = 10.0f;  // particles a second while emitting
    float lifetime = 1.0f;
    float lifetimeJitter = 0.0f;  // each lifetime is lifetime ± this
    float startSize = 0.1f;
    float endSize = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f, 1.0f, 0.0f};  // world space
    float velocityJitter = 0.0f;           // random extra speed in any direction, up to this much
    float spawnRadius = 0.0f;              // born anywhere inside this ball around the object
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    size_t maxParticles = 200;
    float duration = 5.0f;  // seconds of emission when not looping
    bool loop = true;
    bool playOnAwake = true;

    explicit ParticleEmitter(uint64_t seed = 1) : random_(seed) {}

    void Play();
    // Stops making new particles; the live ones run out their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Makes `count` particles at once (a burst), playing or not, up to the cap.
    void Emit(int count);

    bool isEmitting() const { return emitting_; }
    // Emitting or with particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float playTime() const { return playTime_; }

    // Advances the simulation by `dt` seconds; Update calls it with the frame's game delta.
    void Simulate(float dt);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Spawn();
    glm::vec3 RandomInBall(float radius);
    float RandomSigned();  // uniform in [-1, 1)

    std::mt19937_64 random_;  // the standard fixes its sequence, so a seed replays anywhere
    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;  // fractional particles carried between frames
    float playTime_ = 0.0f;
    bool emitting_ = false;
};

}  // namespace engine
