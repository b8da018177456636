#pragma once

namespace engine {
class Resources;
}

// Registers the room, its twenty-one pieces of furniture and the shop screen under their resource
// paths. The shop screen is registered under "Prefabs/UI/Shop" too, so call this after the other
// screens have been registered: a second registration replaces the first.
class RoomTemplates {
  public:
    RoomTemplates() = delete;

    static void Register(engine::Resources& resources);
};
