#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Profile of a surface of revolution: radius and height along y, with the profile's own normal.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
    float v;
    bool pinned = false;  // kept at every level of detail, like a capsule's equators
};

uint32_t AddVertex(Mesh& mesh, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return uint32_t(mesh.positions.size() - 1);
}

// Orders the corners so the winding faces `outward`, whichever way they were listed.
void AddTriangle(const Mesh& mesh, std::vector<uint32_t>& out, uint32_t a, uint32_t b, uint32_t c,
                 const glm::vec3& outward) {
    glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& outward) {
    AddTriangle(mesh, mesh.indices, a, b, c, outward);
    AddTriangle(mesh, mesh.indices, a, c, d, outward);
}

// A flat rectangle: `u` runs left to right and `v` bottom to top as seen from outside.
void AddFace(Mesh& mesh, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, const glm::vec3& n,
             int cells = 1) {
    uint32_t first = uint32_t(mesh.positions.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float s = float(i) / float(cells), t = float(j) / float(cells);
            AddVertex(mesh, centre + u * (s * 2 - 1) + v * (t * 2 - 1), n, {s, t});
        }
    }
    int row = cells + 1;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            uint32_t a = first + uint32_t(j * row + i);
            AddQuad(mesh, a, a + 1, a + 1 + uint32_t(row), a + uint32_t(row), n);
        }
    }
}

// A round primitive's vertices are laid out once; its triangles can then be stitched over every
// vertex or, for a coarser level, over every second, fourth... segment and profile row.
class RoundBuild {
  public:
    RoundBuild(Mesh& mesh, int segments) : mesh_(mesh), segments_(segments) {}

    void Lathe(const std::vector<ProfilePoint>& profile) {
        Part part{uint32_t(mesh_.positions.size()), profile};
        for (const ProfilePoint& p : profile) {
            for (int j = 0; j <= segments_; ++j) {  // the seam is doubled so u runs 0..1 without wrapping
                float u = float(j) / float(segments_);
                float angle = u * glm::two_pi<float>();
                glm::vec3 around{std::cos(angle), 0.0f, std::sin(angle)};
                glm::vec3 n = glm::normalize(around * p.normal.x + glm::vec3(0, p.normal.y, 0));
                AddVertex(mesh_, around * p.radius + glm::vec3(0, p.y, 0), n, {u, p.v});
            }
        }
        parts_.push_back(std::move(part));
    }

    void Disc(float radius, float y, float facing) {
        glm::vec3 n{0, facing, 0};
        Part part{uint32_t(mesh_.positions.size()), {}, true, facing};
        AddVertex(mesh_, {0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments_; ++j) {
            float angle = float(j) / float(segments_) * glm::two_pi<float>();
            float c = std::cos(angle), s = std::sin(angle);
            AddVertex(mesh_, {c * radius, y, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
        }
        parts_.push_back(std::move(part));
        maxRadius_ = std::max(maxRadius_, radius);
    }

    // Stitches the full mesh, then each level of detail from the coarsest stitch within its tolerance.
    void Finish() {
        mesh_.indices = Stitch(1);
        std::vector<std::pair<float, int>> coarser;  // (how far it strays, step)
        for (int step = 2; segments_ % step == 0 && segments_ / step >= 3; step *= 2)
            coarser.emplace_back(Sag(step), step);
        std::vector<Mesh::Detail> details(Mesh::kDetailTolerances.size());
        bool anyCoarser = false;
        for (size_t level = 0; level < details.size(); ++level) {
            int chosen = 1;
            for (const auto& [sag, step] : coarser)
                if (sag <= Mesh::kDetailTolerances[level]) chosen = step;
            details[level].indices = chosen == 1 ? mesh_.indices : Stitch(chosen);
            anyCoarser = anyCoarser || chosen != 1;
        }
        if (anyCoarser) mesh_.details = std::move(details);
    }

  private:
    struct Part {
        uint32_t first;
        std::vector<ProfilePoint> profile;  // empty for a disc
        bool disc = false;
        float facing = 0.0f;
    };

    static std::vector<size_t> KeptRows(const std::vector<ProfilePoint>& profile, int step) {
        std::vector<size_t> rows;
        for (size_t i = 0; i < profile.size(); ++i)
            if (i % size_t(step) == 0 || i + 1 == profile.size() || profile[i].pinned) rows.push_back(i);
        return rows;
    }

    std::vector<uint32_t> Stitch(int step) const {
        std::vector<uint32_t> out;
        for (const Part& part : parts_)
            part.disc ? StitchDisc(part, step, out) : StitchLathe(part, step, out);
        return out;
    }

    void StitchLathe(const Part& part, int step, std::vector<uint32_t>& out) const {
        const uint32_t row = uint32_t(segments_) + 1;
        const std::vector<size_t> rows = KeptRows(part.profile, step);
        for (size_t k = 0; k + 1 < rows.size(); ++k) {
            const size_t lower = rows[k], upper = rows[k + 1];
            for (int j = 0; j < segments_; j += step) {
                uint32_t a = part.first + uint32_t(lower) * row + uint32_t(j);
                uint32_t b = a + uint32_t(step), c = part.first + uint32_t(upper) * row + uint32_t(j);
                uint32_t d = c + uint32_t(step);
                const auto& p = mesh_.positions;
                const auto& n = mesh_.normals;
                // At the poles a quad collapses to a triangle; the degenerate half is left out.
                glm::vec3 mid = (p[a] + p[b] + p[c] + p[d]) * 0.25f;
                glm::vec3 outward = n[a] + n[b] + n[c] + n[d];
                if (glm::dot(outward, outward) < 1e-8f) outward = mid;
                if (part.profile[lower].radius > 1e-6f) AddTriangle(mesh_, out, a, b, d, outward);
                if (part.profile[upper].radius > 1e-6f) AddTriangle(mesh_, out, a, d, c, outward);
            }
        }
    }

    void StitchDisc(const Part& part, int step, std::vector<uint32_t>& out) const {
        const glm::vec3 n{0, part.facing, 0};
        const uint32_t first = part.first + 1;
        for (int j = 0; j < segments_; j += step)
            AddTriangle(mesh_, out, part.first, first + uint32_t(j), first + uint32_t(j + step), n);
    }

    // How far a stitch strays from the full surface: the chord across the skipped segments, plus
    // the farthest skipped profile point from the line between the rows either side of it.
    float Sag(int step) const {
        float radius = maxRadius_, rows = 0.0f;
        for (const Part& part : parts_) {
            const std::vector<size_t> kept = KeptRows(part.profile, step);
            for (const ProfilePoint& p : part.profile)
                radius = std::max(radius, p.radius);
            for (size_t k = 0; k + 1 < kept.size(); ++k) {
                const glm::vec2 a{part.profile[kept[k]].radius, part.profile[kept[k]].y};
                const glm::vec2 b{part.profile[kept[k + 1]].radius, part.profile[kept[k + 1]].y};
                for (size_t i = kept[k] + 1; i < kept[k + 1]; ++i)
                    rows =
                        std::max(rows, DistanceToSegment({part.profile[i].radius, part.profile[i].y}, a, b));
            }
        }
        const float half = glm::pi<float>() * float(step) / float(segments_);
        return radius * (1.0f - std::cos(half)) + rows;
    }

    static float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        const glm::vec2 ab = b - a;
        const float length2 = glm::dot(ab, ab);
        const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t));
    }

    Mesh& mesh_;
    int segments_;
    std::vector<Part> parts_;
    float maxRadius_ = 0.0f;
};

// The indices of `source` after `base` vertices, turned round when the placement mirrors.
void AppendTriangles(std::vector<uint32_t>& out, const std::vector<uint32_t>& source, uint32_t base,
                     bool mirrored) {
    for (size_t i = 0; i + 2 < source.size(); i += 3) {
        out.push_back(base + source[i]);
        out.push_back(base + source[i + (mirrored ? 2 : 1)]);
        out.push_back(base + source[i + (mirrored ? 1 : 2)]);
    }
}

// Adds `count` indices starting at `start` as a sub-mesh of its own, or to the last one.
void AddRange(std::vector<Mesh::SubMesh>& subMeshes, uint32_t start, uint32_t count, bool asNew) {
    if (asNew || subMeshes.empty())
        subMeshes.push_back({start, count});
    else
        subMeshes.back().indexCount += count;
}

void AppendHemisphereRings(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings,
                           bool top, float v0, float v1, bool skipFirst = false) {
    for (int i = skipFirst ? 1 : 0; i <= rings; ++i) {
        float t = float(i) / float(rings);
        // Bottom: from the pole (-90°) up to the equator; top: from the equator up to the pole.
        float angle = top ? t * glm::half_pi<float>() : -glm::half_pi<float>() + t * glm::half_pi<float>();
        float c = std::cos(angle), s = std::sin(angle);
        if (i == rings && top) c = 0.0f;
        if (i == 0 && !top) c = 0.0f;
        const bool equator = top ? i == 0 : i == rings;
        profile.push_back({radius * c, centreY + radius * s, {c, s}, v0 + (v1 - v0) * t, equator});
    }
}

}  // namespace

Mesh::SubMesh Mesh::subMesh(size_t index) const {
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

const std::vector<uint32_t>& Mesh::levelIndices(size_t level) const {
    return level == 0 || level > details.size() ? indices : details[level - 1].indices;
}

Mesh::SubMesh Mesh::subMesh(size_t index, size_t level) const {
    if (level == 0 || level > details.size()) return subMesh(index);
    const Detail& detail = details[level - 1];
    if (detail.subMeshes.empty()) return index == 0 ? SubMesh{0, uint32_t(detail.indices.size())} : SubMesh{};
    return index < detail.subMeshes.size() ? detail.subMeshes[index] : SubMesh{};
}

bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (!details.empty() && details.size() != kDetailTolerances.size()) return false;
    for (size_t level = 0; level < levelCount(); ++level) {
        const std::vector<uint32_t>& list = levelIndices(level);
        const std::vector<SubMesh>& ranges = level == 0 ? subMeshes : details[level - 1].subMeshes;
        if (list.size() % 3 != 0 || ranges.size() != subMeshes.size()) return false;
        for (uint32_t i : list)
            if (i >= positions.size()) return false;
        for (const SubMesh& s : ranges)
            if (uint64_t(s.indexStart) + s.indexCount > list.size() || s.indexCount % 3 != 0) return false;
    }
    return true;
}

glm::vec3 Mesh::boundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const glm::vec3& p : positions)
        m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : positions)
        m = glm::max(m, p);
    return m;
}

void Mesh::Append(const Mesh& other, const glm::mat4& placement, bool asNewSubMesh) {
    if (!other.details.empty() && details.empty())
        details.assign(kDetailTolerances.size(), {indices, subMeshes});
    if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, uint32_t(indices.size())});
    for (Detail& detail : details)
        if (detail.subMeshes.empty() && !detail.indices.empty())
            detail.subMeshes.push_back({0, uint32_t(detail.indices.size())});
    uint32_t base = uint32_t(positions.size());
    glm::mat3 linear(placement);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring placement turns the winding inside out; swapping two corners turns it back.
    bool mirrored = glm::determinant(linear) < 0;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(placement * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    }
    uint32_t start = uint32_t(indices.size());
    AppendTriangles(indices, other.indices, base, mirrored);
    AddRange(subMeshes, start, uint32_t(indices.size()) - start, asNewSubMesh);
    // Each level takes the coarsest of the piece's levels that still fits once the piece is scaled.
    const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    for (size_t level = 0; level < details.size(); ++level) {
        size_t source = 0;
        for (size_t j = 0; j < other.details.size(); ++j)
            if (kDetailTolerances[j] * scale <= kDetailTolerances[level]) source = j + 1;
        Detail& detail = details[level];
        uint32_t from = uint32_t(detail.indices.size());
        AppendTriangles(detail.indices, other.levelIndices(source), base, mirrored);
        AddRange(detail.subMeshes, from, uint32_t(detail.indices.size()) - from, asNewSubMesh);
    }
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    glm::vec3 h = size * 0.5f;
    // Each face: its normal, then the axes that read left-to-right and bottom-to-top from outside.
    AddFace(*mesh, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    AddFace(*mesh, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0});
    AddFace(*mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    AddFace(*mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0});
    AddFace(*mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    AddFace(*mesh, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float t = float(i) / float(rings);
        float angle = -glm::half_pi<float>() + t * glm::pi<float>();
        float c = (i == 0 || i == rings) ? 0.0f : std::cos(angle), s = std::sin(angle);
        profile.push_back({radius * c, radius * s, {c, s}, t});
    }
    RoundBuild build(*mesh, segments);
    build.Lathe(profile);
    build.Finish();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    RoundBuild build(*mesh, segments);
    build.Lathe({{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}});
    build.Disc(radius, h, 1.0f);
    build.Disc(radius, -h, -1.0f);
    build.Finish();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    float straight = std::max(height - 2 * radius, 0.0f) * 0.5f;
    float total = 2 * radius + 2 * straight;
    float vBottom = total > 0 ? radius / total : 0.5f;
    std::vector<ProfilePoint> profile;
    AppendHemisphereRings(profile, radius, -straight, rings, false, 0.0f, vBottom);
    // With no straight part the two equators coincide; a zero-height band would be all slivers.
    AppendHemisphereRings(profile, radius, straight, rings, true, 1.0f - vBottom, 1.0f, straight <= 0.0f);
    RoundBuild build(*mesh, segments);
    build.Lathe(profile);
    build.Finish();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    auto mesh = std::make_shared<Mesh>();
    AddFace(*mesh, {0, 0, 0}, {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, {0, 1, 0},
            std::max(subdivisions, 1));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    AddFace(*mesh, {0, 0, 0}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, {0, 0, -1});
    return mesh;
}

}  // namespace engine
