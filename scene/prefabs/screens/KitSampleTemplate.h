#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The publisher kit's sample panel: a button for each ad operation and for the two test events, and
// the log of what happened below them, newest on top.
class KitSampleTemplate {
  public:
    KitSampleTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
