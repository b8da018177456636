#pragma once

namespace engine {
class World;
}

// Builds the game's first scene: the game manager with the scene objects it holds (cameras, the
// doctor, the board, the walk targets, the light), and the report the headless driver dumps.
class GameScene {
  public:
    GameScene() = delete;

    static void Build(engine::World& world);
};
