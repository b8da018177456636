#pragma once

#include <glm/glm.hpp>

#include "engine/runtime/World.h"

namespace engine {
class Resources;
}

// The scenery around the checkpoint in its two looks: Environment1, a bright day, and Environment2,
// a hazy outbreak dusk for the odd-numbered viruses. Each holds the road with the booth and barrier,
// the quarantine tents on the left, the houses on the right, trees, and the doctor's corner that the
// main-menu camera looks at.
class EnvironmentBuilder {
  public:
    EnvironmentBuilder() = delete;

    // Sky and light colours of each look, the registry's cameraBG and directLight entries.
    static glm::vec4 SkyColour(int look);
    static glm::vec3 LightColour(int look);

    static engine::Template Environment(int look);
    static void RegisterAll(engine::Resources& resources);
};
