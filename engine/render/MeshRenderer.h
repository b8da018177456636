#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh at its object's placement; sub-mesh i takes material slot i (the last slot covers any
// sub-meshes beyond the list, no slot draws in plain white).
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
        materials.push_back(std::move(material));
    }
    MeshRenderer(std::shared_ptr<Mesh> m, std::vector<std::shared_ptr<Material>> slots)
        : mesh(std::move(m)), materials(std::move(slots)) {}

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    // The material a sub-mesh draws with, or none.
    Material* MaterialFor(size_t subMesh) const;
    // The slot's material made this renderer's own first (copied when others share it), so changing it
    // leaves the rest alone. Creates the slot when missing.
    Material& OwnMaterial(size_t slot = 0);
};

}  // namespace engine
