#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

namespace engine {
class World;
}

// Builds scenery out of unit primitives: one shared mesh per shape, stretched by the object's scale,
// so a whole environment costs a handful of meshes however many pieces it has.
class PrimitiveKit {
  public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    explicit PrimitiveKit(engine::World& world);

    engine::Object& Group(const std::string& name, engine::Object* parent, glm::vec3 position,
                          float yaw = 0.0f);
    // `size` is the full extent; boxes sit centred on `position`.
    engine::Object& Box(const std::string& name, engine::Object* parent, glm::vec3 position, glm::vec3 size,
                        const MaterialPtr& material, float yaw = 0.0f);
    // Stands on `position` (its base), `height` tall.
    engine::Object& Cylinder(const std::string& name, engine::Object* parent, glm::vec3 position,
                             float radius, float height, const MaterialPtr& material);
    engine::Object& Sphere(const std::string& name, engine::Object* parent, glm::vec3 position, float radius,
                           const MaterialPtr& material);
    engine::Object& Ground(const std::string& name, engine::Object* parent, glm::vec3 position,
                           glm::vec2 size, const MaterialPtr& material);

    static MaterialPtr Paint(const std::string& name, const glm::vec4& color);

  private:
    engine::Object& Piece(const std::string& name, engine::Object* parent, glm::vec3 position,
                          glm::vec3 scale, const std::shared_ptr<engine::Mesh>& mesh,
                          const MaterialPtr& material, float yaw);

    engine::World& world_;
    std::shared_ptr<engine::Mesh> box_;
    std::shared_ptr<engine::Mesh> cylinder_;
    std::shared_ptr<engine::Mesh> sphere_;
    std::shared_ptr<engine::Mesh> plane_;
};
