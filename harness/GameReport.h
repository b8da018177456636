#pragma once

namespace engine {
class World;
}

// The game's section of the headless dump: screen state (with the stage list's page and the settings
// switches as shown), the game manager's saved properties, stage counters and input flags, the level
// and the queue.
class GameReport {
  public:
    GameReport() = delete;

    static void Install(engine::World& world);
};
