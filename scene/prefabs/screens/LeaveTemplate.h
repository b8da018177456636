#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The quit confirmation: Cancel and Quit.
class LeaveTemplate {
  public:
    LeaveTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
