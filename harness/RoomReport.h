#pragma once

namespace engine {
class World;
}

// The room's and the shop's sections of the headless dump: what each category shows in the room and
// where, the surfaces' materials, the accessories on both doctors, the room camera, and per shop row
// what is owned, which buy buttons show and can be pressed, and how the equip buttons read.
class RoomReport {
  public:
    RoomReport() = delete;

    static void Install(engine::World& world);
};
