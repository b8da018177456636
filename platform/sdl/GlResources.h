#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// GPU copies of meshes and textures, uploaded on first use and again when their revision moves on.
// Entries are keyed by address but remember the object weakly, so a new mesh that happens to reuse a
// freed one's address is uploaded afresh, and copies of freed objects are released by Sweep.
class GlResources {
  public:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        uint64_t revision = 0;
        std::weak_ptr<const Mesh> source;
        bool drawable = false;  // checked once per revision: well formed and not empty
        // A sphere round every vertex, in the mesh's own space, for culling.
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        // Each level of detail's sub-mesh ranges in the one index buffer, the full mesh first.
        std::vector<std::vector<Mesh::SubMesh>> levels;
        size_t levelCount() const { return levels.size(); }
        Mesh::SubMesh Range(size_t subMesh, size_t level) const;
    };

    // Floats per vertex in every mesh buffer: position 3, normal 3, uv 2.
    static constexpr int kFloatsPerVertex = 8;
    // Points the bound vertex array's attributes 0 to 2 at the bound buffer, laid out as above.
    static void DescribeVertices();

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
    // A plain white texel for a null texture, so every draw samples something.
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
    GLuint white() const { return white_; }
    void Sweep();
    // Whether MeshFor or TextureFor would find a current copy, uploading nothing.
    bool Current(const std::shared_ptr<Mesh>& mesh) const;
    bool Current(const std::shared_ptr<const Texture>& texture) const;
    // Meshes and textures sent to the GPU so far, first uploads and fresh revisions alike.
    uint64_t uploadCount() const { return uploads_; }

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

  private:
    struct GpuTexture {
        GLuint id = 0;
        uint64_t revision = 0;
        std::weak_ptr<const Texture> source;
    };
    static void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Bound(GpuMesh& gpu, const Mesh& mesh);
    static void Upload(GpuTexture& gpu, const Texture& texture);
    // Levels 1 and down of the bound texture, from its level 0.
    static void UploadMipmaps(const Texture& texture);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    GLuint white_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace engine
