#pragma once

namespace engine {
class World;
}

// The cross-promotion's section of the headless dump: whether it is on and what it would ask, the list
// in use and where it came from, the alternation, and the trailer overlay as the player sees it.
class CrossPromoReport {
  public:
    CrossPromoReport() = delete;

    static void Install(engine::World& world);
};
