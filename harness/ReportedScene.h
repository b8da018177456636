#pragma once

namespace engine {
class World;
}

// The first scene as the game runs it from the command line, in the benchmarks and in the tests: the
// scene's objects, then the game's and the room's sections of the headless dump. The sections read
// the game from outside, so they sit up here with the bots rather than in the scene they watch.
class ReportedScene {
  public:
    ReportedScene() = delete;

    static void Build(engine::World& world);
};
