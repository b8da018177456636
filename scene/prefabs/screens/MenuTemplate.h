#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The main menu over the doctor's scene: the money at the top, Play, Stage select, Settings and Shop.
class MenuTemplate {
  public:
    MenuTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
