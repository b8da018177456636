#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The catch panel: the catch bar and one big tap target, with the tap hint for the first catch.
class CatchTemplate {
  public:
    CatchTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
