#pragma once

namespace engine {
class World;
}

// Builds the game's first scene: the game manager with the scene objects it holds (cameras, the
// doctor, the board, the walk targets, the light), the stages, the content and the screens. The
// sections of the headless dump come on top of it (harness/ReportedScene).
class GameScene {
  public:
    GameScene() = delete;

    static void Build(engine::World& world);
};
