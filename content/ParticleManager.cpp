#include "content/ParticleManager.h"

void ParticleManager::StartParticle(std::string, glm::vec3, glm::quat, float) {}
engine::Routine ParticleManager::LoadParticle(std::string, ObjectCallback, engine::Transform*) {
    co_return;
}
engine::Routine ParticleManager::Spawn(std::string, glm::vec3, glm::quat, float) {
    co_return;
}
