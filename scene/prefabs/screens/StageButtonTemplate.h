#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// One stage button: its number, three star marks (hidden) and the lock overlay (shown).
class StageButtonTemplate {
  public:
    StageButtonTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
