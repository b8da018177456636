#pragma once

namespace engine {
class Resources;
}

// Registers every screen template of the game under "Prefabs/UI/" + its name, where the screen
// manager's start-up loads them.
class ScreenTemplates {
  public:
    ScreenTemplates() = delete;

    static void Register(engine::Resources& resources);
};
