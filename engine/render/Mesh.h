#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangles with per-vertex normals and texture coordinates, in the object's local space. Every
// builder winds its triangles so that cross(b - a, c - a) points along the outward normal; the
// renderer culls the faces wound the other way.
//
// Index ranges split a mesh into sub-meshes, one per material slot of the MeshRenderer that draws it;
// a mesh without any is a single sub-mesh over all of its indices.
class Mesh {
  public:
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };

    // A coarser way to draw the same vertices, for when the mesh is small on screen: the round
    // primitives skip rings and segments, keeping their exact normals so the shading stays smooth.
    struct Detail {
        std::vector<uint32_t> indices;
        std::vector<SubMesh> subMeshes;  // the same slots as the full mesh's
    };
    // Level j strays at most this far (in the mesh's own units) from the full surface; whoever draws
    // picks the coarsest level whose tolerance is under what a pixel covers at that size.
    static constexpr std::array<float, 4> kDetailTolerances{0.001f, 0.004f, 0.016f, 0.064f};

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(size_t index) const;

    // One level per tolerance, worked out when asked (only a renderer needs them, once per upload)
    // from how the round pieces were laid out; empty when no piece can be drawn coarser.
    std::vector<Detail> Details() const;
    bool hasDetails() const { return !rounds_.empty(); }
    // For whoever rebuilds `indices` by hand: the coarser levels no longer match them.
    void ForgetDetails() { rounds_.clear(); }

    // The renderer uploads a mesh once; whoever edits the arrays afterwards says so here.
    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }

    // Normals and uvs one per position, whole triangles, every index in range, sub-meshes inside.
    bool IsValid() const;
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Adds `other`, moved by `placement`, as one more sub-mesh (or into the last one), so a piece of
    // furniture built from primitives draws as one mesh.
    void Append(const Mesh& other, const glm::mat4& placement, bool asNewSubMesh = true);

    // Primitives centred on the origin. Round ones stand along +y.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // `height` is the whole length, caps included; it is at least the diameter.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int rings = 8);
    // Lies in the xz plane facing +y, `subdivisions` cells along each side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // Stands in the xy plane facing -z, towards a camera that looks along +z.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

  private:
    friend class RoundBuild;
    // Where a round primitive's grid of vertices and its full triangles are, and how far each coarser
    // stitching strays from them (steps of 2, 4 and 8 rings and segments; infinite where a step
    // does not fit the grid).
    struct RoundPiece {
        uint32_t first = 0;
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
        uint32_t segments = 0;
        bool disc = false;
        std::vector<uint8_t> rows;  // per profile row: kPinnedRow, kPoleRow
        std::array<float, 3> sag{};
        glm::vec3 centre{0.0f};
    };
    static constexpr uint8_t kPinnedRow = 1, kPoleRow = 2;
    // The profile rows a stitch of `step` keeps: every step-th, the last and the pinned ones.
    static std::vector<size_t> KeptRows(const std::vector<uint8_t>& rows, int step);
    static void Stitch(const Mesh& mesh, const RoundPiece& piece, int step, std::vector<uint32_t>& out);
    std::vector<uint32_t> LevelIndices(float tolerance, std::vector<SubMesh>& ranges) const;

    uint64_t revision_ = 0;
    std::vector<RoundPiece> rounds_;  // in order of their index ranges
};

}  // namespace engine
