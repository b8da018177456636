#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace engine {
class Mesh;
class World;
}  // namespace engine
class RoomArt;

// Builds furniture out of the room's unit meshes, each piece a child object stretched by its scale
// and painted with one of the room's materials by name.
class RoomKit {
  public:
    explicit RoomKit(engine::World& world);

    engine::World& world() const { return world_; }

    // An empty object to group pieces under.
    engine::Object& Group(const std::string& name, engine::Object* parent,
                          glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f));
    // Centred on `position`, `size` its full extent.
    engine::Object& Box(const std::string& name, engine::Object* parent, glm::vec3 position, glm::vec3 size,
                        const std::string& material, glm::vec3 euler = glm::vec3(0.0f));
    // Centred on `position`, `height` along its own y.
    engine::Object& Cylinder(const std::string& name, engine::Object* parent, glm::vec3 position,
                             float radius, float height, const std::string& material,
                             glm::vec3 euler = glm::vec3(0.0f));
    engine::Object& Sphere(const std::string& name, engine::Object* parent, glm::vec3 position, float radius,
                           const std::string& material, glm::vec3 scale = glm::vec3(1.0f));
    // Centred on `position`, `length` along its own y, caps included.
    engine::Object& Capsule(const std::string& name, engine::Object* parent, glm::vec3 position, float radius,
                            float length, const std::string& material, glm::vec3 euler = glm::vec3(0.0f));

  private:
    engine::Object& Piece(const std::string& name, engine::Object* parent, glm::vec3 position,
                          glm::vec3 scale, glm::vec3 euler, const std::shared_ptr<engine::Mesh>& mesh,
                          const std::string& material);

    engine::World& world_;
    const RoomArt& art_;
};
