#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The start-up loading screen: the game's name, the animated "LOADING" text and the bar.
class LoadingTemplate {
  public:
    LoadingTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
