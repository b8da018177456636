#pragma once

#include "engine/runtime/World.h"

namespace engine {
class Resources;
}

// The symptom effects the particle manager spawns by name: "Dizzy", little stars circling above the
// inspection spot, and "Cough", a greenish puff blown along the effect's forward axis.
class EffectTemplates {
  public:
    EffectTemplates() = delete;

    static engine::Template Dizzy();
    static engine::Template Cough();
    static void RegisterAll(engine::Resources& resources);
};
