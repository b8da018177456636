#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/SingletonComponent.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Object.h"

// Spawns one-off effects by name from the VFX folder, places them and takes them away again. The
// spawn runs on this manager, so an effect outlives the patient that asked for it.
class ParticleManager : public SingletonComponent<ParticleManager> {
  public:
    using ObjectCallback = std::function<void(engine::Object* instance)>;

    // Starts the spawn routine and returns at once; `time` is in game seconds.
    void StartParticle(std::string obj, glm::vec3 pos, glm::quat rot, float time);
    // Like the preloader's Load with a parent, but silent about a missing template.
    static engine::Routine LoadParticle(std::string path, ObjectCallback act, engine::Transform* parent);

  private:
    engine::Routine Spawn(std::string obj, glm::vec3 pos, glm::quat rot, float time);
};
