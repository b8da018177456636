/*
 * Builds primitive meshes, merges them and derives coarser index lists for the round ones. Flat
 * shapes go through AddFace; round ones go through RoundBuild, which lays out vertices in Lathe
 * and Disc and must end with Finish, where the triangles are stitched and the grid layout may be
 * stored in `rounds_`. Details later runs Stitch again over those same vertices with larger steps
 * and copies the indices between round pieces unchanged. Append shifts vertices, index ranges and
 * round pieces by the same offsets, since the coarser stitching depends on all three agreeing.
 */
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
    // The cross product points to the side the winding faces, so a negative dot means b and c must
    // trade places. A zero-area triangle gives 0 and keeps the order it was listed in.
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
            // `u` and `v` are half extents: s and t in 0..1 become -1..1, so the face spans centre
            // - u - v to centre + u + v.
            AddVertex(mesh, centre + u * (s * 2 - 1) + v * (t * 2 - 1), n, {s, t});
        }
    }
    int row = cells + 1;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Vertices lie row by row, cells + 1 to a row. With cells = 2, cell (1, 1) starts at
            // first + 4 and its corners are first + 4, 5, 8 and 7.
            uint32_t a = first + uint32_t(j * row + i);
            AddQuad(mesh, a, a + 1, a + 1 + uint32_t(row), a + uint32_t(row), n);
        }
    }
}

// The indices of `source` after `base` vertices, turned round when the placement mirrors.
void AppendTriangles(std::vector<uint32_t>& out, const std::vector<uint32_t>& source, uint32_t base,
                     bool mirrored) {
    // An incomplete triangle at the end is dropped. A mirrored (0, 1, 2) comes out as (0, 2, 1).
    for (size_t i = 0; i + 2 < source.size(); i += 3) {
        out.push_back(base + source[i]);
        out.push_back(base + source[i + (mirrored ? 2 : 1)]);
        out.push_back(base + source[i + (mirrored ? 1 : 2)]);
    }
}

// Adds `count` indices starting at `start` as a sub-mesh of its own, or to the last one.
void AddRange(std::vector<Mesh::SubMesh>& subMeshes, uint32_t start, uint32_t count, bool asNew) {
    // Growing the last range assumes it ends exactly at `start`, because a range can only describe
    // one unbroken run of indices.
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
        // In float, cos(half_pi) is not quite 0. An exact zero puts the pole on the axis, makes
        // its normal point straight up or down and lets Lathe recognise the row as a pole.
        if (i == rings && top) c = 0.0f;
        if (i == 0 && !top) c = 0.0f;
        // Both hemispheres mark their equator, so a coarser stitch can't cut across the corner
        // between a cap and the straight part.
        const bool equator = top ? i == 0 : i == rings;
        profile.push_back({radius * c, centreY + radius * s, {c, s}, v0 + (v1 - v0) * t, equator});
    }
}

}  // namespace

// A round primitive's vertices are laid out once; its triangles can then be stitched over every
// vertex or, for a coarser level, over every second, fourth or eighth segment and profile row.
class RoundBuild {
  public:
    RoundBuild(Mesh& mesh, int segments) : mesh_(mesh), segments_(segments) {}

    void Lathe(const std::vector<ProfilePoint>& profile) {
        Mesh::RoundPiece piece;
        piece.first = uint32_t(mesh_.positions.size());
        piece.segments = uint32_t(segments_);
        for (const ProfilePoint& p : profile) {
            // Only these flags survive the build, and they are all Stitch needs to know about a
            // row. A radius of 1e-6 or less counts as a pole, where the whole row of vertices
            // shares one point.
            piece.rows.push_back(
                uint8_t((p.pinned ? Mesh::kPinnedRow : 0) | (p.radius > 1e-6f ? 0 : Mesh::kPoleRow)));
            for (int j = 0; j <= segments_; ++j) {  // the seam is doubled so u runs 0..1 without wrapping
                float u = float(j) / float(segments_);
                float angle = u * glm::two_pi<float>();
                glm::vec3 around{std::cos(angle), 0.0f, std::sin(angle)};
                // The profile normal's x is turned to face this segment and its y stays vertical.
                glm::vec3 n = glm::normalize(around * p.normal.x + glm::vec3(0, p.normal.y, 0));
                AddVertex(mesh_, around * p.radius + glm::vec3(0, p.y, 0), n, {u, p.v});
            }
            // The widest radius decides how much a skipped segment costs, so Sag measures the
            // chord there.
            radius_ = std::max(radius_, p.radius);
        }
        profiles_.push_back(profile);
        pieces_.push_back(std::move(piece));
    }

    void Disc(float radius, float y, float facing) {
        Mesh::RoundPiece piece;
        piece.first = uint32_t(mesh_.positions.size());
        piece.segments = uint32_t(segments_);
        piece.disc = true;
        glm::vec3 n{0, facing, 0};
        // The centre comes first and the rim follows with its seam doubled, segments + 2 vertices
        // in all; Stitch and IsValid both rely on this layout.
        AddVertex(mesh_, {0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments_; ++j) {
            float angle = float(j) / float(segments_) * glm::two_pi<float>();
            float c = std::cos(angle), s = std::sin(angle);
            AddVertex(mesh_, {c * radius, y, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
        }
        // An empty profile keeps `profiles_` in step with `pieces_`, which Sag walks with one
        // shared index.
        profiles_.emplace_back();
        pieces_.push_back(std::move(piece));
        radius_ = std::max(radius_, radius);
    }

    // Stitches the full triangles and keeps, with each piece, how far each coarser stitch strays.
    void Finish() {
        std::array<float, 3> sag{};
        bool anyCoarser = false;
        for (size_t k = 0; k < sag.size(); ++k) {
            const int step = 2 << k;
            // A step has to divide the segments, or the last chord would run past the seam, and
            // must leave at least three sides. 12 segments allow steps 2 and 4 but not 8, whose
            // infinite sag no tolerance accepts.
            const bool fits = segments_ % step == 0 && segments_ / step >= 3;
            sag[k] = fits ? Sag(step) : std::numeric_limits<float>::infinity();
            // The last tolerance is the loosest; a step that fails it would not be picked at any
            // level.
            anyCoarser = anyCoarser || sag[k] <= Mesh::kDetailTolerances.back();
        }
        for (Mesh::RoundPiece& piece : pieces_) {
            piece.indexStart = uint32_t(mesh_.indices.size());
            // Stitch reads positions and normals but not indices, so the mesh can be both its
            // source and its output.
            Mesh::Stitch(mesh_, piece, 1, mesh_.indices);
            piece.indexCount = uint32_t(mesh_.indices.size()) - piece.indexStart;
            // Every piece of a build gets the same figures, so a cylinder's side and caps change
            // step together and their rims keep meeting at the same vertices.
            piece.sag = sag;
        }
        // Without a usable step `rounds_` stays empty, and Details then returns nothing instead of
        // copies of the full mesh. The move empties the builder, so Finish ends its use.
        if (anyCoarser) mesh_.rounds_ = std::move(pieces_);
    }

  private:
    // How far a stitch strays from the full surface: the chord across the skipped segments, plus
    // the farthest skipped profile point from the line between the rows either side of it.
    float Sag(int step) const {
        float rows = 0.0f;
        for (size_t p = 0; p < pieces_.size(); ++p) {
            const std::vector<ProfilePoint>& profile = profiles_[p];
            // A disc has no rows, so it adds nothing here; being flat, it strays only at its rim,
            // which the chord term covers.
            const std::vector<size_t> kept = Mesh::KeptRows(pieces_[p].rows, step);
            for (size_t k = 0; k + 1 < kept.size(); ++k) {
                const glm::vec2 a{profile[kept[k]].radius, profile[kept[k]].y};
                const glm::vec2 b{profile[kept[k + 1]].radius, profile[kept[k + 1]].y};
                for (size_t i = kept[k] + 1; i < kept[k + 1]; ++i)
                    rows = std::max(rows, DistanceToSegment({profile[i].radius, profile[i].y}, a, b));
            }
        }
        // A chord over `step` segments dips below its arc by radius * (1 - cos(half its angle)).
        // For the default sphere (radius 0.5, 24 segments, 16 rings) step 2 gives 15° and 0.017,
        // and the skipped rings add 0.0096. The total of about 0.027 passes only the 0.064
        // tolerance. Step 4 loses 0.067 on the chord alone, so that sphere doesn't use it.
        const float half = glm::pi<float>() * float(step) / float(segments_);
        return radius_ * (1.0f - std::cos(half)) + rows;
    }

    static float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        const glm::vec2 ab = b - a;
        const float length2 = glm::dot(ab, ab);
        // Clamping measures to the segment's ends rather than to the endless line; when a and b
        // coincide, t = 0 gives the plain distance to a.
        const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t));
    }

    Mesh& mesh_;
    int segments_;
    std::vector<Mesh::RoundPiece> pieces_;
    std::vector<std::vector<ProfilePoint>> profiles_;  // kept only while building
    float radius_ = 0.0f;
};

std::vector<size_t> Mesh::KeptRows(const std::vector<uint8_t>& rows, int step) {
    std::vector<size_t> kept;
    // The default capsule has 18 rows with its equators at 8 and 9, so step 4 keeps 0, 4, 8, 9,
    // 12, 16 and 17. The result is ascending and without duplicates, as Stitch needs to pair
    // neighbours.
    for (size_t i = 0; i < rows.size(); ++i)
        if (i % size_t(step) == 0 || i + 1 == rows.size() || (rows[i] & kPinnedRow)) kept.push_back(i);
    return kept;
}

// Joins each kept row to the next kept one, jumping `step` segments at a time, and appends to
// `out` without touching the vertices. `step` must divide piece.segments, because j + step is used
// as a vertex of the same row.
void Mesh::Stitch(const Mesh& mesh, const RoundPiece& piece, int step, std::vector<uint32_t>& out) {
    const uint32_t segments = piece.segments, stride = segments + 1;
    const auto& p = mesh.positions;
    const auto& n = mesh.normals;
    if (piece.disc) {
        const uint32_t centre = piece.first, rim = piece.first + 1;
        for (uint32_t j = 0; j < segments; j += uint32_t(step))
            AddTriangle(mesh, out, centre, rim + j, rim + j + uint32_t(step), n[centre]);
        return;
    }
    const std::vector<size_t> rows = KeptRows(piece.rows, step);
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        const size_t lower = rows[k], upper = rows[k + 1];
        for (uint32_t j = 0; j < segments; j += uint32_t(step)) {
            // Rows are `stride` vertices apart, one more than the segments because of the doubled
            // seam. a and b sit on the lower row, c and d above them.
            uint32_t a = piece.first + uint32_t(lower) * stride + j, b = a + uint32_t(step);
            uint32_t c = piece.first + uint32_t(upper) * stride + j, d = c + uint32_t(step);
            // At the poles a quad collapses to a triangle; the degenerate half is left out.
            glm::vec3 outward = n[a] + n[b] + n[c] + n[d];
            // Normals that cancel out give no direction, so the quad's middle as seen from the
            // piece's centre decides instead. That is why Append has to move `centre` too.
            if (glm::dot(outward, outward) < 1e-8f)
                outward = (p[a] + p[b] + p[c] + p[d]) * 0.25f - piece.centre;
            // On a lower pole a and b coincide, which would flatten this triangle; on an upper
            // pole c and d do the same to the next one.
            if (!(piece.rows[lower] & kPoleRow)) AddTriangle(mesh, out, a, b, d, outward);
            if (!(piece.rows[upper] & kPoleRow)) AddTriangle(mesh, out, a, d, c, outward);
        }
    }
}

std::vector<uint32_t> Mesh::LevelIndices(float tolerance, std::vector<SubMesh>& ranges) const {
    std::vector<uint32_t> out;
    out.reserve(indices.size());
    const std::vector<SubMesh> full = subMeshes.empty() ? std::vector<SubMesh>{subMesh(0)} : subMeshes;
    size_t piece = 0;
    for (const SubMesh& range : full) {
        const uint32_t start = uint32_t(out.size()), end = range.indexStart + range.indexCount;
        uint32_t cursor = range.indexStart;
        // `piece` carries on from one range to the next, so each round piece is visited once. This
        // needs both the ranges and `rounds_` to be in index order.
        for (; piece < rounds_.size() && rounds_[piece].indexStart < end; ++piece) {
            const RoundPiece& round = rounds_[piece];
            // Indices between round pieces, such as a box that was appended, are copied as they
            // are.
            out.insert(out.end(), indices.begin() + cursor, indices.begin() + round.indexStart);
            int step = 1;
            // The last step that passes wins, so the coarsest allowed one is taken: k = 0, 1, 2
            // stand for steps 2, 4 and 8, and none passing leaves the full triangles.
            for (size_t k = 0; k < round.sag.size(); ++k)
                if (round.sag[k] <= tolerance) step = 2 << k;
            if (step == 1)
                out.insert(out.end(), indices.begin() + round.indexStart,
                           indices.begin() + round.indexStart + round.indexCount);
            else
                Stitch(*this, round, step, out);
            cursor = round.indexStart + round.indexCount;
        }
        out.insert(out.end(), indices.begin() + cursor, indices.begin() + end);
        // A range is pushed even if it came out empty, so slot numbers match the full mesh.
        ranges.push_back({start, uint32_t(out.size()) - start});
    }
    if (subMeshes.empty()) ranges.clear();
    return out;
}

std::vector<Mesh::Detail> Mesh::Details() const {
    // The arrays are public and may have been edited since the build; the check comes first
    // because Stitch indexes vertices without testing bounds.
    if (rounds_.empty() || !IsValid()) return {};
    std::vector<Detail> details(kDetailTolerances.size());
    for (size_t level = 0; level < details.size(); ++level)
        details[level].indices = LevelIndices(kDetailTolerances[level], details[level].subMeshes);
    return details;
}

Mesh::SubMesh Mesh::subMesh(size_t index) const {
    // Without sub-meshes any index gets the whole mesh; otherwise an index past the end gets an
    // empty range.
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= positions.size()) return false;
    // The sum is taken in 64 bits, since a large start plus a count could wrap in 32 bits and look
    // small enough.
    for (const SubMesh& s : subMeshes)
        if (uint64_t(s.indexStart) + s.indexCount > indices.size() || s.indexCount % 3 != 0) return false;
    uint64_t lastEnd = 0;
    for (const RoundPiece& r : rounds_) {
        // This mirrors the layouts of Disc and Lathe: with 24 segments a disc has 26 vertices and
        // a cylinder's side 2 * 25 = 50.
        const uint64_t vertices =
            r.disc ? uint64_t(r.segments) + 2 : uint64_t(r.rows.size()) * (r.segments + 1);
        // Pieces must be ascending and not overlap, or the copying between them in LevelIndices
        // would run backwards.
        if (r.indexStart < lastEnd || uint64_t(r.indexStart) + r.indexCount > indices.size()) return false;
        if (r.segments == 0 || uint64_t(r.first) + vertices > positions.size()) return false;
        lastEnd = uint64_t(r.indexStart) + r.indexCount;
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
    // lowest() is the most negative float; min() would be the smallest positive one and spoil a
    // mesh lying wholly below zero.
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : positions)
        m = glm::max(m, p);
    return m;
}

void Mesh::Append(const Mesh& other, const glm::mat4& placement, bool asNewSubMesh) {
    // The implicit single range has to become a real one first, or adding a second range would
    // leave the existing triangles in no sub-mesh.
    if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, uint32_t(indices.size())});
    uint32_t base = uint32_t(positions.size());
    glm::mat3 linear(placement);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // shrinks a normal's x by half before it is normalised. The placement must be invertible.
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
    // The round pieces come along, placed: their coarser stitchings are worked out in this mesh's
    // space (which also winds them right under a mirror), and stray as much more as it enlarges them.
    const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    for (RoundPiece round : other.rounds_) {
        round.first += base;
        round.indexStart += start;
        for (float& sag : round.sag)
            sag *= scale;
        round.centre = glm::vec3(placement * glm::vec4(round.centre, 1.0f));
        rounds_.push_back(std::move(round));
    }
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    // Each face has four vertices of its own, because corners shared between faces could not hold
    // three different normals. That makes 24 vertices and 12 triangles.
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
        // The poles get an exact zero, as in the capsule's hemispheres.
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
    // A straight side needs just two rows, and both are kept at every step. The discs repeat the
    // rim positions with vertical normals, which keeps the edge sharp.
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
    // Half the length of the straight part; a height below the diameter gives 0, leaving a sphere.
    float straight = std::max(height - 2 * radius, 0.0f) * 0.5f;
    float total = 2 * radius + 2 * straight;
    // v follows height rather than arc length. The defaults give radius 0.5 over a total of 2, so
    // each cap takes a quarter of the texture and the straight part the middle half.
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
