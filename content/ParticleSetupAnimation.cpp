/*
 * Maps animation event names to symptom effects. OnAnimationEvent picks the handler by exact name;
 * dizzy and cough ask the particle manager for a timed effect, while the others switch on an
 * object the model refers to. A missing manager, cough origin or effect object makes the call do
 * nothing.
 */
#include "content/ParticleSetupAnimation.h"

#include "content/ParticleManager.h"
#include "engine/scene/Transform.h"

void ParticleSetupAnimation::CallDizzy() {
    // Above the inspection spot, whatever the patient's own position.
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->StartParticle("Dizzy", kDizzyAt, engine::Transform::QuatFromEuler({90.0f, 0.0f, 0.0f}),
                                 kDizzyTime);
}

void ParticleSetupAnimation::CallCough() {
    engine::Object* origin = coughtSet.get();
    ParticleManager* particles = ParticleManager::Instance();
    if (!origin || !particles) return;
    particles->StartParticle("Cough", origin->transform().position(), origin->transform().rotation(),
                             kCoughTime);
}

void ParticleSetupAnimation::Show(const engine::Ref<engine::Object>& effect) {
    if (engine::Object* object = effect.get()) object->SetActive(true);
}

bool ParticleSetupAnimation::UnderDizzyStars(const glm::vec3& position) {
    constexpr float kReach = 0.5f;
    // Height is left out, so only distance along the ground counts: a patient at (0.3, 0, 0.3) is
    // about 0.42 away and passes, one at (0.5, 0, 0) does not.
    return glm::distance(glm::vec2(position.x, position.z), glm::vec2(kDizzyAt.x, kDizzyAt.z)) < kReach;
}

bool ParticleSetupAnimation::OnAnimationEvent(std::string_view name) {
    if (name == "CallDizzy") {
        // A dizzy patient still in the line would put the stars over whoever stands at the spot.
        if (UnderDizzyStars(transform().position())) CallDizzy();
    } else if (name == "CallCough") {
        CallCough();
    } else if (name == "CallTremble") {
        CallTremble();
    } else if (name == "CallSick") {
        CallSick();
    } else if (name == "CallFever") {
        CallFever();
    } else {
        return false;
    }
    // True means the name was recognised, even when no effect was shown.
    return true;
}
