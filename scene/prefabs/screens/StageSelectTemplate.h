#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The stage list: a horizontally scrolling strip of panels, each with a grid for nine stage buttons.
class StageSelectTemplate {
  public:
    StageSelectTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
