#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The two full-screen layers above every screen: the transition curtain and the input blocker. Both
// catch every touch while active, the curtain even while it is still clear.
class OverlayTemplates {
  public:
    OverlayTemplates() = delete;

    static engine::Object& BuildTransition(engine::World& world, engine::Object* parent);
    static engine::Object& BuildRaycast(engine::World& world, engine::Object* parent);
};
