#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The bribe offer, low on the screen so the patient holding out the money stays in view.
class BribeTemplate {
  public:
    BribeTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
