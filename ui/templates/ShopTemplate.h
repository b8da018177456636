#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The shop screen's frame over the doctor's room: money, Home and Play.
class ShopTemplate {
  public:
    ShopTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
