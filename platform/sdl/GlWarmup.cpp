#include "platform/sdl/GlWarmup.h"

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "platform/sdl/GlResources.h"

namespace engine {

namespace {

// What an upload sends: interleaved vertices, and the indices of every level of detail (the coarser
// levels together are about the size of the full one).
size_t MeshBytes(const Mesh& mesh) {
    return mesh.vertexCount() * 8 * sizeof(float) + mesh.indices.size() * sizeof(uint32_t) * 2;
}

// Level 0 and its mipmaps, a third more.
size_t TextureBytes(const Texture& texture) {
    return size_t(texture.width()) * size_t(texture.height()) * 4 * 4 / 3;
}

}  // namespace

GlWarmup::Step GlWarmup::Prepare(World& world) {
    size_t spent = 0;
    bool uploaded = false;
    // Whether one more upload of this size still fits: the first of a frame always does.
    auto fits = [&](size_t bytes) {
        if (uploaded && spent + bytes > frameBytes_) return false;
        spent += bytes;
        uploaded = pending_ = true;
        return true;
    };
    for (MeshRenderer* r : world.FindAll<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        if (!resources_.Current(r->mesh) && !fits(MeshBytes(*r->mesh))) return Step::Uploading;
        const GlResources::GpuMesh* gpu = resources_.MeshFor(r->mesh);
        if (!gpu) continue;
        // The textures the draw would bind: those of the slots whose sub-meshes hold triangles.
        for (size_t s = 0; s < r->mesh->subMeshCount(); ++s) {
            const Material* material = r->MaterialFor(s);
            if (!material || gpu->Range(s, 0).indexCount == 0 || resources_.Current(material->texture))
                continue;
            if (!fits(TextureBytes(*material->texture))) return Step::Uploading;
            resources_.TextureFor(material->texture);
        }
    }
    if (uploaded) return Step::Uploading;
    return pending_ ? Step::Draw : Step::Ready;
}

}  // namespace engine
