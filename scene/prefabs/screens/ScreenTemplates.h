#pragma once

namespace engine {
class Resources;
}

// Registers the screen templates of the game under "Prefabs/UI/" + their names, where the screen
// manager's start-up loads them. The shop's template comes with the room it shows.
class ScreenTemplates {
  public:
    ScreenTemplates() = delete;

    static void Register(engine::Resources& resources);
};
