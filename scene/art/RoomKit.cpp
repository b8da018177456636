/*
 * Assembles furniture pieces from the meshes and materials held by RoomArt. The shape methods work
 * out a scale for the unit mesh and go through Piece, which places an object with Group, scales it
 * and attaches a renderer with the named material. The kit holds references to both the world and
 * its RoomArt, so neither may go away before it.
 */
#include "scene/art/RoomKit.h"

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "scene/art/RoomArt.h"

RoomKit::RoomKit(engine::World& world) : world_(world), art_(world.Get<RoomArt>()) {}

engine::Object& RoomKit::Group(const std::string& name, engine::Object* parent, glm::vec3 position,
                               glm::vec3 euler) {
    engine::Object& group = world_.CreateObject(name, parent);
    group.transform().SetLocalPosition(position);
    group.transform().SetLocalEulerAngles(euler);
    return group;
}

engine::Object& RoomKit::Piece(const std::string& name, engine::Object* parent, glm::vec3 position,
                               glm::vec3 scale, glm::vec3 euler, const std::shared_ptr<engine::Mesh>& mesh,
                               const std::string& material) {
    engine::Object& piece = Group(name, parent, position, euler);
    piece.transform().SetLocalScale(scale);
    // An unknown material name still gives a visible piece, as Paint falls back to magenta and not
    // to null.
    piece.AddComponent<engine::MeshRenderer>(mesh, art_.Paint(material));
    return piece;
}

engine::Object& RoomKit::Box(const std::string& name, engine::Object* parent, glm::vec3 position,
                             glm::vec3 size, const std::string& material, glm::vec3 euler) {
    return Piece(name, parent, position, size, euler, art_.box(), material);
}

engine::Object& RoomKit::Cylinder(const std::string& name, engine::Object* parent, glm::vec3 position,
                                  float radius, float height, const std::string& material, glm::vec3 euler) {
    // Radius 0.25 and height 2 give a scale of (0.5, 2, 0.5). Unlike PrimitiveKit's cylinder, this
    // one is not raised, so `position` is its middle.
    return Piece(name, parent, position, {radius * 2.0f, height, radius * 2.0f}, euler, art_.cylinder(),
                 material);
}

engine::Object& RoomKit::Sphere(const std::string& name, engine::Object* parent, glm::vec3 position,
                                float radius, const std::string& material, glm::vec3 scale) {
    // `scale` multiplies the diameter per axis to make ellipsoids: radius 0.3 with (1, 0.5, 1)
    // comes out 0.6 wide and 0.3 tall.
    return Piece(name, parent, position, scale * (radius * 2.0f), glm::vec3(0.0f), art_.sphere(), material);
}

// The caps stretch along with the length, so they are true hemispheres only when `length` is four
// times `radius`. Shorter capsules get flatter ends and longer ones more pointed ends.
engine::Object& RoomKit::Capsule(const std::string& name, engine::Object* parent, glm::vec3 position,
                                 float radius, float length, const std::string& material, glm::vec3 euler) {
    // The unit capsule is one wide and two long.
    return Piece(name, parent, position, {radius * 2.0f, length * 0.5f, radius * 2.0f}, euler, art_.capsule(),
                 material);
}
