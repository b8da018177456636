#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"

// The room's shared art, made once per run: unit meshes that pieces stretch by their scale, every
// material of the furniture, the surfaces and the doctor by name, and the carousel's two page dots.
// Reached as world.Get<RoomArt>().
class RoomArt {
  public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    RoomArt();

    const std::shared_ptr<engine::Mesh>& box() const { return box_; }
    // Radius 0.5, height 1, standing along +y.
    const std::shared_ptr<engine::Mesh>& cylinder() const { return cylinder_; }
    const std::shared_ptr<engine::Mesh>& sphere() const { return sphere_; }
    // Radius 0.5, length 2.
    const std::shared_ptr<engine::Mesh>& capsule() const { return capsule_; }

    // The material of that name; an unknown name is a fault of the content and paints magenta.
    const MaterialPtr& Paint(const std::string& name) const;
    bool Has(const std::string& name) const { return materials_.count(name) != 0; }

    // The three looks of each surface, in variant order.
    static constexpr const char* kWallpapers[3] = {"WallMint", "WallDamask", "WallSky"};
    static constexpr const char* kFloors[3] = {"FloorWood", "FloorTiles", "FloorMarble"};
    static constexpr const char* kCeilings[3] = {"CeilingWhite", "CeilingPanels", "CeilingNight"};

    const engine::Sprite& DotOff() const { return dotOff_; }
    const engine::Sprite& DotOn() const { return dotOn_; }

  private:
    void Add(const std::string& name, const glm::vec4& color,
             std::shared_ptr<engine::Texture> texture = nullptr, glm::vec2 tiling = glm::vec2(1.0f));
    void AddGlow(const std::string& name, const glm::vec4& color, const glm::vec3& emission);
    void AddFurnitureMaterials();
    void AddSurfaceMaterials();
    void AddDoctorMaterials();

    std::shared_ptr<engine::Mesh> box_;
    std::shared_ptr<engine::Mesh> cylinder_;
    std::shared_ptr<engine::Mesh> sphere_;
    std::shared_ptr<engine::Mesh> capsule_;
    std::map<std::string, MaterialPtr> materials_;
    MaterialPtr missing_;
    engine::Sprite dotOff_;
    engine::Sprite dotOn_;
};
