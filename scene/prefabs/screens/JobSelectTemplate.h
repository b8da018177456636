#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The job browser: three pages with Previous and Next, Play and Home.
class JobSelectTemplate {
  public:
    JobSelectTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
