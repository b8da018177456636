#pragma once

namespace engine {
class World;
}

// The publisher kit's sample scene: the kit's container with its services, and the sample panel
// that drives them by hand. No game: it shows how a title talks to the kit.
class KitSampleScene {
  public:
    KitSampleScene() = delete;

    static void Build(engine::World& world);
};
