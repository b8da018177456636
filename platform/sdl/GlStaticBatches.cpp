#include "platform/sdl/GlStaticBatches.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "platform/sdl/GlResources.h"

namespace engine {

namespace {

constexpr int kFloatsPerVertex = GlResources::kFloatsPerVertex;
// Width of the cubes of space a batch is confined to: small enough that a camera looking along the
// road leaves the cells behind it out, large enough that a cell holds many pieces.
constexpr float kCellSize = 16.0f;

uint64_t Mix(uint64_t hash, uint64_t value) {
    // splitmix64's finaliser over the running hash: every input bit moves every output bit.
    uint64_t z = hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Mix(uint64_t hash, const void* pointer) {
    return Mix(hash, uint64_t(reinterpret_cast<uintptr_t>(pointer)));
}

// The vertices and indices of one batch while it is put together; gone once it is uploaded.
struct Staging {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    const Material* material = nullptr;
};

// Which batch a sub-mesh joins: its material and the cell of space its piece's centre is in.
using GroupKey = std::tuple<const Material*, int, int, int>;

}  // namespace

struct GlStaticBatches::Source {
    MeshRenderer* renderer;
    glm::mat4 model;
};

GlStaticBatches::~GlStaticBatches() {
    Release();
}

void GlStaticBatches::Release() {
    for (Batch& batch : batches_) {
        glDeleteVertexArrays(1, &batch.vao);
        glDeleteBuffers(1, &batch.vertices);
        glDeleteBuffers(1, &batch.indices);
    }
    batches_.clear();
    merged_.clear();
    meshes_.clear();
    materials_.clear();
}

void GlStaticBatches::Update(std::vector<MeshRenderer*>& renderers) {
    std::vector<Source> sources;
    for (MeshRenderer* r : renderers)
        if (r->enabled() && r->mesh && r->object().isStatic())
            sources.push_back({r, r->transform().worldMatrix()});
    const uint64_t signature = Signature(sources);
    if (signature != signature_) {
        signature_ = signature;
        Rebuild(sources);
    }
    if (merged_.empty()) return;
    std::erase_if(renderers, [this](const MeshRenderer* r) {
        return std::binary_search(merged_.begin(), merged_.end(), r);
    });
}

// Everything a batch's contents follow from, so a change to any of it merges again. Meshes and
// materials are compared by address and revision: what the batches hold cannot be freed and reused.
uint64_t GlStaticBatches::Signature(const std::vector<Source>& sources) {
    uint64_t hash = Mix(0, sources.size());
    for (const Source& s : sources) {
        const MeshRenderer& r = *s.renderer;
        hash = Mix(Mix(Mix(hash, &r), r.mesh.get()), r.mesh->revision());
        for (const auto& material : r.materials)
            hash = Mix(Mix(hash, material.get()), material && material->transparent() ? 1u : 0u);
        uint32_t bits[16];
        std::memcpy(bits, &s.model[0][0], sizeof(bits));
        for (uint32_t b : bits)
            hash = Mix(hash, b);
    }
    return hash;
}

// Boxes and other flat-sided pieces: a round piece is drawn coarser when small on screen, which a
// merged copy could not follow, and glass is sorted far to near one piece at a time.
bool GlStaticBatches::Mergeable(const MeshRenderer& renderer) {
    const Mesh& mesh = *renderer.mesh;
    if (mesh.hasDetails() || mesh.indices.empty() || !mesh.IsValid()) return false;
    for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
        const Material* m = renderer.MaterialFor(s);
        if (mesh.subMesh(s).indexCount > 0 && m && m->transparent()) return false;
    }
    return true;
}

void GlStaticBatches::Rebuild(const std::vector<Source>& sources) {
    Release();
    std::map<GroupKey, Staging> groups;
    std::vector<uint32_t> remap;
    for (const Source& source : sources) {
        const MeshRenderer& r = *source.renderer;
        if (!Mergeable(r)) continue;
        merged_.push_back(&r);
        meshes_.push_back(r.mesh);
        materials_.insert(materials_.end(), r.materials.begin(), r.materials.end());
        const Mesh& mesh = *r.mesh;
        const glm::mat4& model = source.model;
        // The normals as the lit program's normal matrix would turn them, left unnormalised like there.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        // A mirroring placement turns the winding round; the merged copy is drawn unmirrored.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        const glm::vec3 centre =
            glm::vec3(model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
        const glm::ivec3 cell = glm::ivec3(glm::floor(centre / kCellSize));
        for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
            const Mesh::SubMesh range = mesh.subMesh(s);
            if (range.indexCount == 0) continue;
            Staging& group = groups[{r.MaterialFor(s), cell.x, cell.y, cell.z}];
            group.material = r.MaterialFor(s);
            remap.assign(mesh.vertexCount(), std::numeric_limits<uint32_t>::max());
            for (uint32_t i = 0; i < range.indexCount; ++i) {
                const uint32_t corner = i % 3 == 0 || !mirrored ? i : (i % 3 == 1 ? i + 1 : i - 1);
                const uint32_t v = mesh.indices[range.indexStart + corner];
                if (remap[v] == std::numeric_limits<uint32_t>::max()) {
                    remap[v] = uint32_t(group.vertices.size() / kFloatsPerVertex);
                    const glm::vec3 p = glm::vec3(model * glm::vec4(mesh.positions[v], 1.0f));
                    const glm::vec3 n = normalMatrix * mesh.normals[v];
                    const glm::vec2& uv = mesh.uvs[v];
                    group.vertices.insert(group.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
                }
                group.indices.push_back(remap[v]);
            }
        }
    }
    std::sort(merged_.begin(), merged_.end());
    for (auto& [key, group] : groups) {
        Batch& batch = batches_.emplace_back();
        batch.material = group.material;
        batch.indexCount = uint32_t(group.indices.size());
        glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (size_t i = 0; i < group.vertices.size(); i += kFloatsPerVertex) {
            const glm::vec3 p(group.vertices[i], group.vertices[i + 1], group.vertices[i + 2]);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        batch.centre = (low + high) * 0.5f;
        for (size_t i = 0; i < group.vertices.size(); i += kFloatsPerVertex) {
            const glm::vec3 p(group.vertices[i], group.vertices[i + 1], group.vertices[i + 2]);
            batch.radius = std::max(batch.radius, glm::length(p - batch.centre));
        }
        glGenVertexArrays(1, &batch.vao);
        glGenBuffers(1, &batch.vertices);
        glGenBuffers(1, &batch.indices);
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(group.vertices.size() * sizeof(float)),
                     group.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(group.indices.size() * sizeof(uint32_t)),
                     group.indices.data(), GL_STATIC_DRAW);
        GlResources::DescribeVertices();
        glBindVertexArray(0);
        // The staging goes now rather than with the map, so the largest batch's copy is not held
        // while the next one is uploaded.
        group = Staging{};
    }
}

}  // namespace engine
