#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The result screen: the stars, the rating line, the earnings rows, the money and the way on.
class ResultTemplate {
  public:
    ResultTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
