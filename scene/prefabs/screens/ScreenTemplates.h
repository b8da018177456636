#pragma once

#include "engine/runtime/World.h"

namespace engine {
class Resources;
}

// Registers the screen templates of the game under "Prefabs/UI/" + their names, where the screen
// manager's start-up loads them. The shop's template comes with the room it shows.
class ScreenTemplates {
  public:
    ScreenTemplates() = delete;

    static void Register(engine::Resources& resources);

    // The screen the factory builds, with its controls kept out of an ad banner's strip: its root
    // gives way to the screen insets while a banner is up.
    static engine::Template ClearOfBanner(engine::Template factory);
};
