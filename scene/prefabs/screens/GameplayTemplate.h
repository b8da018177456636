#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The in-game display: the swipe surface under everything, the verdict flash, day and level, rule
// icons, the star bar, Home and Retry, the clipboard and card buttons and the tutorial hints.
class GameplayTemplate {
  public:
    GameplayTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
