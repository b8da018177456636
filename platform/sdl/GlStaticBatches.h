#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

// Scenery marked static, merged for drawing: the opaque surfaces that share a material and stand in
// the same cell of space become one vertex and one index buffer in world space, drawn with one call.
// Only the GPU holds the merged copies. Round pieces with coarser levels of detail keep being drawn
// one by one at the level each needs (merged at one level they cost more triangles than the calls they
// save), and so does glass, sorted far to near; the cells keep culling worthwhile.
class GlStaticBatches {
  public:
    struct Batch {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        uint32_t indexCount = 0;
        const Material* material = nullptr;  // none draws in plain white
        glm::vec3 centre{0.0f};              // a sphere round every vertex, in world space
        float radius = 0.0f;
    };

    GlStaticBatches() = default;
    ~GlStaticBatches();
    GlStaticBatches(const GlStaticBatches&) = delete;
    GlStaticBatches& operator=(const GlStaticBatches&) = delete;

    // Leaves in `renderers` only those the batches do not draw, merging again first when any static
    // renderer came, went, moved or changed its mesh or materials since the last call.
    void Update(std::vector<MeshRenderer*>& renderers);
    const std::vector<Batch>& batches() const { return batches_; }
    // How many renderers the batches draw.
    size_t mergedCount() const { return merged_.size(); }

  private:
    struct Source;
    static bool Mergeable(const MeshRenderer& renderer);
    static uint64_t Signature(const std::vector<Source>& sources);
    void Rebuild(const std::vector<Source>& sources);
    void Release();

    std::vector<Batch> batches_;
    std::vector<const MeshRenderer*> merged_;  // sorted, for the look-up per frame
    // What the batches were built from, held so no freed mesh or material can come back at the same
    // address and pass for the one merged.
    std::vector<std::shared_ptr<const Mesh>> meshes_;
    std::vector<std::shared_ptr<const Material>> materials_;
    uint64_t signature_ = 0;
};

}  // namespace engine
