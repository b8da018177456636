#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The trailer overlay of the cross-promotion: a dark full-screen card that swallows touches, the
// video in the middle, the game's title above it, "Get it" below and a close button at the top right.
// Built hidden; the CPVideo on its root shows it.
class CPVideoTemplate {
  public:
    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
