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
};

uint32_t AddVertex(Mesh& mesh, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    return uint32_t(mesh.positions.size() - 1);
}

// Orders the corners so the winding faces `outward`, whichever way they were listed.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
    glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& outward) {
    AddTriangle(mesh, a, b, c, outward);
    AddTriangle(mesh, a, c, d, outward);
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

void Lathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t first = uint32_t(mesh.positions.size());
    int row = segments + 1;  // the seam is doubled so u runs 0..1 without wrapping
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            float u = float(j) / float(segments);
            float angle = u * glm::two_pi<float>();
            glm::vec3 around{std::cos(angle), 0.0f, std::sin(angle)};
            glm::vec3 n = glm::normalize(around * p.normal.x + glm::vec3(0, p.normal.y, 0));
            AddVertex(mesh, around * p.radius + glm::vec3(0, p.y, 0), n, {u, p.v});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            uint32_t a = first + uint32_t(i) * uint32_t(row) + uint32_t(j);
            uint32_t b = a + 1, c = a + uint32_t(row), d = c + 1;
            // At the poles a quad collapses to a triangle; the degenerate half is left out.
            glm::vec3 mid =
                (mesh.positions[a] + mesh.positions[b] + mesh.positions[c] + mesh.positions[d]) * 0.25f;
            glm::vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
            if (glm::dot(outward, outward) < 1e-8f) outward = mid;
            if (profile[i].radius > 1e-6f) AddTriangle(mesh, a, b, d, outward);
            if (profile[i + 1].radius > 1e-6f) AddTriangle(mesh, a, d, c, outward);
        }
    }
}

void AddDisc(Mesh& mesh, float radius, float y, int segments, float facing) {
    glm::vec3 n{0, facing, 0};
    uint32_t centre = AddVertex(mesh, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(mesh.positions.size());
    for (int j = 0; j <= segments; ++j) {
        float angle = float(j) / float(segments) * glm::two_pi<float>();
        float c = std::cos(angle), s = std::sin(angle);
        AddVertex(mesh, {c * radius, y, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
    }
    for (int j = 0; j < segments; ++j)
        AddTriangle(mesh, centre, first + uint32_t(j), first + uint32_t(j) + 1, n);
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
        profile.push_back({radius * c, centreY + radius * s, {c, s}, v0 + (v1 - v0) * t});
    }
}

}  // namespace

Mesh::SubMesh Mesh::subMesh(size_t index) const {
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= positions.size()) return false;
    for (const SubMesh& s : subMeshes)
        if (uint64_t(s.indexStart) + s.indexCount > indices.size() || s.indexCount % 3 != 0) return false;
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
    if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, uint32_t(indices.size())});
    uint32_t base = uint32_t(positions.size());
    uint32_t start = uint32_t(indices.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    // A mirroring placement turns the winding inside out; swapping two corners turns it back.
    bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(placement * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
    uint32_t added = uint32_t(indices.size()) - start;
    if (asNewSubMesh || subMeshes.empty())
        subMeshes.push_back({start, added});
    else
        subMeshes.back().indexCount += added;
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
    Lathe(*mesh, profile, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    Lathe(*mesh, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
    AddDisc(*mesh, radius, h, segments, 1.0f);
    AddDisc(*mesh, radius, -h, segments, -1.0f);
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
    Lathe(*mesh, profile, segments);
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
