/*
 * Builds scene objects from four unit meshes that are created once per kit and shared by its
 * pieces. The shape methods turn real dimensions into a scale and a centre and pass them to Piece,
 * which gets a placed object from Group and adds the scale and a renderer. The kit keeps a
 * reference to the world, so it must not outlive it.
 */
#include "scene/art/PrimitiveKit.h"

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"

// The cylinder and sphere have radius 0.5, making them one unit wide, so a piece's scale is its
// diameter and not its radius. Changing a mesh size here resizes whatever is built from it.
PrimitiveKit::PrimitiveKit(engine::World& world)
    : world_(world),
      box_(engine::Mesh::Box()),
      cylinder_(engine::Mesh::Cylinder(0.5f, 1.0f, 16)),
      sphere_(engine::Mesh::Sphere(0.5f, 16, 10)),
      plane_(engine::Mesh::Plane(1.0f, 1.0f)) {}

// Makes a new material on each call, even for a name used before. To share one between pieces,
// keep the returned pointer and pass it again.
PrimitiveKit::MaterialPtr PrimitiveKit::Paint(const std::string& name, const glm::vec4& color) {
    auto material = std::make_shared<engine::Material>(color);
    material->name = name;
    return material;
}

engine::Object& PrimitiveKit::Group(const std::string& name, engine::Object* parent, glm::vec3 position,
                                    float yaw) {
    engine::Object& group = world_.CreateObject(name, parent);
    group.transform().SetLocalPosition(position);
    group.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return group;
}

engine::Object& PrimitiveKit::Piece(const std::string& name, engine::Object* parent, glm::vec3 position,
                                    glm::vec3 scale, const std::shared_ptr<engine::Mesh>& mesh,
                                    const MaterialPtr& material, float yaw) {
    engine::Object& piece = Group(name, parent, position, yaw);
    piece.transform().SetLocalScale(scale);
    piece.AddComponent<engine::MeshRenderer>(mesh, material);
    return piece;
}

engine::Object& PrimitiveKit::Box(const std::string& name, engine::Object* parent, glm::vec3 position,
                                  glm::vec3 size, const MaterialPtr& material, float yaw) {
    return Piece(name, parent, position, size, box_, material, yaw);
}

engine::Object& PrimitiveKit::Cylinder(const std::string& name, engine::Object* parent, glm::vec3 position,
                                       float radius, float height, const MaterialPtr& material) {
    // The mesh is centred, so it is raised by half its height to stand on `position`: a height of
    // 3 at y = 0 puts the centre at y = 1.5.
    return Piece(name, parent, position + glm::vec3(0.0f, height * 0.5f, 0.0f),
                 {radius * 2.0f, height, radius * 2.0f}, cylinder_, material, 0.0f);
}

engine::Object& PrimitiveKit::Sphere(const std::string& name, engine::Object* parent, glm::vec3 position,
                                     float radius, const MaterialPtr& material) {
    return Piece(name, parent, position, glm::vec3(radius * 2.0f), sphere_, material, 0.0f);
}

engine::Object& PrimitiveKit::Ground(const std::string& name, engine::Object* parent, glm::vec3 position,
                                     glm::vec2 size, const MaterialPtr& material) {
    // The second component of `size` is the depth along z. The plane has no thickness, so its y
    // scale stays at 1.
    return Piece(name, parent, position, {size.x, 1.0f, size.y}, plane_, material, 0.0f);
}
