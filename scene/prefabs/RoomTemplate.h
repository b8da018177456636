#pragma once

#include <glm/glm.hpp>

namespace engine {
class Object;
class World;
}  // namespace engine

// The doctor's room, "Prefabs/Environment/Room": floor, two walls and a ceiling whose materials the
// room swaps, a window, the slot the furniture loads into, the doctor with the three accessories and
// the room camera with its drag-look. It is built well away from the checkpoint, out of sight of the
// stage and menu cameras, and its camera is off until the shop shows it.
class RoomTemplate {
  public:
    RoomTemplate() = delete;

    static constexpr glm::vec3 kPlace{0.0f, -200.0f, -200.0f};
    // The inside faces of the walls and the heights of the floor and the ceiling, in room space.
    static constexpr float kWallInside = -4.12f;
    static constexpr float kFloorTop = 0.27f;
    static constexpr float kCeilingBottom = 5.2f;
    // On the line of sight of the accessory close-up, and a metre clear of the table close-up's
    // camera, which would otherwise cut through the coat.
    static constexpr glm::vec3 kDoctorPlace{-0.3f, kFloorTop, 0.55f};
    static constexpr float kDoctorYaw = 48.0f;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
