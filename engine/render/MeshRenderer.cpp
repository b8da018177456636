/*
 * Picks the material for each sub-mesh and gives out editable ones, cloning those that are shared.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Material* MeshRenderer::MaterialFor(size_t subMesh) const {
    if (materials.empty()) return nullptr;
    return materials[std::min(subMesh, materials.size() - 1)].get();
}

Material& MeshRenderer::OwnMaterial(size_t slot) {
    // Slots added on the way to `slot` stay null.
    if (materials.size() <= slot) materials.resize(slot + 1);
    auto& m = materials[slot];
    if (!m)
        m = std::make_shared<Material>();
    else if (m.use_count() > 1)
        m = m->Clone();
    return *m;
}

}  // namespace engine
