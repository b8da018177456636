#pragma once

#include "engine/runtime/World.h"

namespace engine {
class Resources;
}

// The room's furniture, three variants of each of the seven pieces, built from primitives; each
// variant differs from the others in shape as well as in colour. Every piece stands on its own
// origin the way the room places it: floor pieces on the floor, the object on the table top, the
// poster against the left wall facing into the room, the lamp hanging from the ceiling.
class FurnitureTemplates {
  public:
    FurnitureTemplates() = delete;

    // The template of `variant` (0 to 2) of furniture category `category` (1 to 7).
    static engine::Template For(int category, int variant);
    // Registers all twenty-one under "Prefabs/Environment/RoomItem/" + name + variant.
    static void RegisterAll(engine::Resources& resources);
};
