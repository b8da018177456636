/*
 * Tests the built-in mesh shapes through geometry worked out from their arrays instead of stored
 * vertex lists. A shared table pairs shapes with the bounds they should have, and the tests walk
 * the triangles by way of the index array, judging facing from the cross product of two edges.
 * Later tests cover Append, which places one mesh inside another as a sub-mesh, and the coarser
 * levels from Details, whose index lists refer to the full mesh's own vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct Primitive {
    std::string name;
    // A function instead of a finished mesh, so each test builds its own.
    std::function<std::shared_ptr<Mesh>()> build;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;  // a solid: every triangle faces away from the centre
};

const std::vector<Primitive>& Primitives() {
    // Sizes are full extents: a height of 3 spans -1.5 to 1.5, and for the capsule that includes
    // the rounded ends. The squat capsule asks for a height of 0.5 with a radius of 1, less than
    // its two caps need, so it is expected to measure 2 each way. The list is built on the first
    // call and shared after that.
    static const std::vector<Primitive> list = {
        {"Box",
         [] {
             return Mesh::Box({2, 4, 6});
         },
         {-1, -2, -3},
         {1, 2, 3},
         true},
        {"Sphere",
         [] { return Mesh::Sphere(1.5f, 20, 12); },
         {-1.5f, -1.5f, -1.5f},
         {1.5f, 1.5f, 1.5f},
         true},
        {"Cylinder",
         [] { return Mesh::Cylinder(0.5f, 3, 16); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         true},
        {"Capsule",
         [] { return Mesh::Capsule(0.5f, 3, 16, 6); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         true},
        {"SquatCapsule", [] { return Mesh::Capsule(1, 0.5f, 12, 4); }, {-1, -1, -1}, {1, 1, 1}, true},
        {"Plane", [] { return Mesh::Plane(4, 2, 3); }, {-2, 0, -1}, {2, 0, 1}, false},
        {"Quad", [] { return Mesh::Quad(2, 1); }, {-1, -0.5f, 0}, {1, 0.5f, 0}, false},
    };
    return list;
}

// The result is not normalised: its length is twice the triangle's area, so zero means a
// degenerate one. Its direction follows the order of the corners, and swapping two of them flips
// it.
glm::vec3 FaceNormal(const Mesh& m, size_t t) {
    const glm::vec3& a = m.positions[m.indices[t * 3]];
    const glm::vec3& b = m.positions[m.indices[t * 3 + 1]];
    const glm::vec3& c = m.positions[m.indices[t * 3 + 2]];
    return glm::cross(b - a, c - a);
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " axis " << i;
}

}  // namespace

TEST(Mesh, PrimitivesAreWellFormedAndSized) {
    for (const Primitive& p : Primitives()) {
        auto mesh = p.build();
        // Asserted first, because the checks below index the arrays directly.
        ASSERT_TRUE(mesh->IsValid()) << p.name;
        EXPECT_GT(mesh->triangleCount(), 0u) << p.name;
        // A round shape reaches its full radius only where a vertex lies on the axis. The side
        // counts of 20, 16 and 12 divide by four, which lets vertices fall on both x and z.
        ExpectNear(mesh->boundsMin(), p.min, p.name + " min");
        ExpectNear(mesh->boundsMax(), p.max, p.name + " max");
        for (size_t i = 0; i < mesh->vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f) << p.name << " vertex " << i;
            EXPECT_GE(mesh->uvs[i].x, 0.0f) << p.name;
            EXPECT_LE(mesh->uvs[i].x, 1.0f) << p.name;
            EXPECT_GE(mesh->uvs[i].y, 0.0f) << p.name;
            EXPECT_LE(mesh->uvs[i].y, 1.0f) << p.name;
        }
    }
}

// The renderer culls by winding, so a triangle wound the wrong way is a hole in the picture.
TEST(Mesh, EveryTriangleIsWoundOutwardWithNoDegenerates) {
    for (const Primitive& p : Primitives()) {
        auto mesh = p.build();
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            glm::vec3 n = FaceNormal(*mesh, t);
            // A triangle without area has no facing, so the dot products below would mean nothing
            // for it.
            ASSERT_GT(glm::length(n), 1e-7f) << p.name << " triangle " << t << " is degenerate";
            // The sum serves as well as the average, since only the sign of the dot product
            // matters.
            glm::vec3 vertexNormals = mesh->normals[mesh->indices[t * 3]] +
                                      mesh->normals[mesh->indices[t * 3 + 1]] +
                                      mesh->normals[mesh->indices[t * 3 + 2]];
            EXPECT_GT(glm::dot(n, vertexNormals), 0.0f)
                << p.name << " triangle " << t << " disagrees with its normals";
            // The solids are convex and centred on the origin, so the direction from there to a
            // triangle's middle points outward. The flat shapes pass through the origin, where
            // that dot product would be zero.
            if (p.closed) {
                glm::vec3 centre =
                    (mesh->positions[mesh->indices[t * 3]] + mesh->positions[mesh->indices[t * 3 + 1]] +
                     mesh->positions[mesh->indices[t * 3 + 2]]) /
                    3.0f;
                EXPECT_GT(glm::dot(n, centre), 0.0f) << p.name << " triangle " << t << " faces inward";
            }
        }
    }
}

// A closed solid encloses its volume: the divergence theorem over its triangles gives it back.
TEST(Mesh, SolidsEncloseTheirVolume) {
    // Each triangle forms a tetrahedron with the origin, and dot(a, b × c) / 6 is its signed
    // volume. Over a closed surface wound outward the signed parts add up to the volume inside; a
    // hole or a flipped triangle changes the sum.
    auto volume = [](const Mesh& m) {
        double v = 0;
        for (size_t t = 0; t < m.triangleCount(); ++t) {
            // Converted to double so that adding up thousands of small terms doesn't lose digits.
            glm::dvec3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]],
                       c = m.positions[m.indices[t * 3 + 2]];
            v += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
        return v;
    };
    const double pi = 3.14159265358979;
    EXPECT_NEAR(volume(*Mesh::Box({2, 3, 4})), 24.0, 1e-4);
    // Flat triangles cut inside the curve, so round shapes come out slightly small and need a
    // wider margin than the box.
    EXPECT_NEAR(volume(*Mesh::Sphere(1, 64, 48)), 4.0 / 3.0 * pi, 0.03);
    EXPECT_NEAR(volume(*Mesh::Cylinder(1, 2, 64)), 2 * pi, 0.02);
    // The two caps make one ball of radius 1, which leaves a straight part 4 - 2 = 2 high with a
    // volume of 2 × pi.
    EXPECT_NEAR(volume(*Mesh::Capsule(1, 4, 64, 24)), 4.0 / 3.0 * pi + 2 * pi, 0.05);
}

TEST(Mesh, FlatPrimitivesFaceTheirDocumentedWay) {
    auto plane = Mesh::Plane(1, 1, 4);
    for (const glm::vec3& n : plane->normals)
        ExpectNear(n, {0, 1, 0}, "plane normal");
    // Four by four cells with two triangles each make 32.
    EXPECT_EQ(plane->triangleCount(), 4u * 4u * 2u);
    auto quad = Mesh::Quad();
    for (const glm::vec3& n : quad->normals)
        ExpectNear(n, {0, 0, -1}, "quad normal");
    EXPECT_EQ(quad->triangleCount(), 2u);
}

TEST(Mesh, AppendPlacesPartsAsSubMeshesAndKeepsWindingUnderMirroring) {
    Mesh table;
    table.Append(*Mesh::Box({2, 0.1f, 1}), glm::translate(glm::mat4(1.0f), {0, 1, 0}));
    table.Append(*Mesh::Cylinder(0.05f, 1, 8), glm::translate(glm::mat4(1.0f), {0.9f, 0.5f, 0}));
    // A mirrored copy of the leg: the placement flips x, the triangles must still face out.
    table.Append(*Mesh::Cylinder(0.05f, 1, 8),
                 glm::scale(glm::translate(glm::mat4(1.0f), {-0.9f, 0.5f, 0}), {-1, 1, 1}));
    ASSERT_TRUE(table.IsValid());
    ASSERT_EQ(table.subMeshCount(), 3u);
    // A box's index count doesn't depend on its size, so the default box will do for comparison.
    EXPECT_EQ(table.subMesh(0).indexCount, Mesh::Box()->indices.size());
    EXPECT_EQ(table.subMesh(1).indexStart, table.subMesh(0).indexCount);
    // The top is 0.1 thick and centred at y = 1, which gives 1.05. Its half width of 1 reaches
    // past the leg, which ends at 0.9 + 0.05 = 0.95.
    ExpectNear(table.boundsMax(), {1, 1.05f, 0.5f}, "table max");
    EXPECT_GT(table.revision(), 0u);

    // Kept as a copy, because the last Append grows this sub-mesh and the old count is needed
    // afterwards.
    Mesh::SubMesh mirrored = table.subMesh(2);
    glm::vec3 legCentre{-0.9f, 0.5f, 0};
    for (uint32_t i = mirrored.indexStart; i < mirrored.indexStart + mirrored.indexCount; i += 3) {
        glm::vec3 a = table.positions[table.indices[i]], b = table.positions[table.indices[i + 1]],
                  c = table.positions[table.indices[i + 2]];
        // This leg is away from the origin, so outward is measured from its own centre. Flipping
        // one axis reverses the winding, which Append has to undo by reordering the corners.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - legCentre), 0.0f) << "index " << i;
    }

    // Appending into the last sub-mesh grows it instead of adding one.
    table.Append(*Mesh::Quad(), glm::mat4(1.0f), false);
    EXPECT_EQ(table.subMeshCount(), 3u);
    // A quad is two triangles, hence six more indices.
    EXPECT_EQ(table.subMesh(2).indexCount, mirrored.indexCount + 6);
}

TEST(Mesh, ValidityCatchesBrokenArrays) {
    auto mesh = Mesh::Quad();
    EXPECT_TRUE(mesh->IsValid());
    // The index 99 is past the quad's vertices, and the count of 7 no longer makes whole
    // triangles.
    mesh->indices.push_back(99);
    EXPECT_FALSE(mesh->IsValid());
    mesh = Mesh::Quad();
    // One normal fewer than there are positions.
    mesh->normals.pop_back();
    EXPECT_FALSE(mesh->IsValid());
    mesh = Mesh::Quad();
    // The range ends at 3 + 6 = 9, beyond the quad's six indices.
    mesh->subMeshes.push_back({3, 6});
    EXPECT_FALSE(mesh->IsValid());
    EXPECT_EQ(Mesh().subMesh(0).indexCount, 0u);
    EXPECT_EQ(Mesh::Quad()->subMesh(5).indexCount, 6u);  // no ranges: one sub-mesh over everything
}

namespace {

// The farthest a triangle's corners and middle come inside a sphere of `radius` round the origin.
float DeepestInside(const Mesh& mesh, const std::vector<uint32_t>& indices, float radius) {
    float deepest = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[indices[i]], b = mesh.positions[indices[i + 1]],
                        c = mesh.positions[indices[i + 2]];
        // A flat triangle with its corners on the sphere dips inside between them, so the middle
        // and the edge midpoints are sampled, not the corners.
        for (const glm::vec3& p : {(a + b + c) / 3.0f, (a + b) * 0.5f, (b + c) * 0.5f, (a + c) * 0.5f})
            deepest = std::max(deepest, radius - glm::length(p));
    }
    return deepest;
}

}  // namespace

TEST(Mesh, CoarserLevelsStayWithinTheirToleranceAndFaceOutward) {
    struct Case {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        float radius;  // of the sphere it is built on; 0 when it is not a sphere
    };
    // The radius is zero for the capsule and cylinder, which skips the depth check but not the
    // winding and size checks.
    const std::vector<Case> cases = {{"small sphere", Mesh::Sphere(0.05f), 0.05f},
                                     {"sphere", Mesh::Sphere(0.5f, 20, 12), 0.5f},
                                     {"capsule", Mesh::Capsule(0.1f, 0.5f), 0.0f},
                                     {"cylinder", Mesh::Cylinder(0.1f, 0.3f), 0.0f}};
    for (const Case& c : cases) {
        const Mesh& mesh = *c.mesh;
        ASSERT_TRUE(mesh.IsValid()) << c.name;
        const std::vector<Mesh::Detail> details = mesh.Details();
        // Levels and tolerances go together by position: level i is held to kDetailTolerances[i].
        ASSERT_EQ(details.size(), Mesh::kDetailTolerances.size()) << c.name;
        EXPECT_LT(details.back().indices.size(), mesh.indices.size()) << c.name;
        // Starts at the full mesh, so the first level is compared with that and each later one
        // with the level before it.
        const std::vector<uint32_t>* previous = &mesh.indices;
        for (size_t level = 0; level < details.size(); ++level) {
            const std::vector<uint32_t>& indices = details[level].indices;
            // Neighbouring levels may be equally large; only the coarsest is required to be
            // smaller than the full mesh.
            EXPECT_LE(indices.size(), previous->size()) << c.name << " level " << level;
            previous = &indices;
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                // Checked before the index is used to look up a position.
                ASSERT_LT(std::max({indices[i], indices[i + 1], indices[i + 2]}), mesh.vertexCount());
                const glm::vec3 a = mesh.positions[indices[i]], b = mesh.positions[indices[i + 1]],
                                p = mesh.positions[indices[i + 2]];
                const glm::vec3 n = glm::cross(b - a, p - a);
                ASSERT_GT(glm::length(n), 0.0f) << c.name << " level " << level;
                EXPECT_GT(glm::dot(n, (a + b + p) / 3.0f), 0.0f)
                    << c.name << " level " << level << " index " << i;
            }
            // The full mesh is itself a little inside the true sphere; a level may go only so much further.
            if (c.radius > 0.0f) {
                // The full mesh's own depth plus the level's tolerance is the limit; the last 1e-5
                // allows for float rounding.
                EXPECT_LE(
                    DeepestInside(mesh, indices, c.radius),
                    DeepestInside(mesh, mesh.indices, c.radius) + Mesh::kDetailTolerances[level] + 1e-5f)
                    << c.name << " level " << level;
            }
        }
    }
    // A sphere so big that no coarser stitch fits even the loosest tolerance keeps only itself.
    EXPECT_FALSE(Mesh::Sphere(50.0f)->hasDetails());
    // Asking for levels that don't exist gives an empty list, not an error.
    EXPECT_TRUE(Mesh::Sphere(50.0f)->Details().empty());
    EXPECT_FALSE(Mesh::Box()->hasDetails());
}

TEST(Mesh, AppendPicksEachPiecesLevelByItsPlacedSize) {
    Mesh figure;
    figure.Append(*Mesh::Box({0.2f, 0.2f, 0.2f}), glm::mat4(1.0f));
    figure.Append(*Mesh::Sphere(0.05f), glm::mat4(1.0f));
    // Mirrored and ten times the size: its coarser levels must still face out.
    figure.Append(*Mesh::Sphere(0.05f), glm::scale(glm::mat4(1.0f), glm::vec3(-10.0f, 10.0f, 10.0f)));
    ASSERT_TRUE(figure.IsValid());
    const std::vector<Mesh::Detail> details = figure.Details();
    ASSERT_EQ(details.size(), Mesh::kDetailTolerances.size());
    const uint32_t box = uint32_t(Mesh::Box()->indices.size());
    // Equal counts are allowed at single levels, so this records whether the small sphere was
    // coarser in at least one of them.
    bool smallerIsCoarser = false;
    for (size_t level = 0; level < details.size(); ++level) {
        // These ranges belong to the level's own index list, not to figure.indices.
        const std::vector<Mesh::SubMesh>& ranges = details[level].subMeshes;
        ASSERT_EQ(ranges.size(), 3u);
        // Flat pieces have nothing to leave out: the box is whole at every level.
        EXPECT_EQ(ranges[0].indexCount, box) << "level " << level;
        // Both pieces come from the same sphere, but the second is placed with a radius of 0.5
        // instead of 0.05. The same coarsening strays ten times as far there, so it can't use
        // fewer indices than the small one.
        EXPECT_LE(ranges[1].indexCount, ranges[2].indexCount) << "level " << level;
        smallerIsCoarser = smallerIsCoarser || ranges[1].indexCount < ranges[2].indexCount;
        const std::vector<uint32_t>& indices = details[level].indices;
        for (uint32_t i = ranges[2].indexStart; i < ranges[2].indexStart + ranges[2].indexCount; i += 3) {
            const glm::vec3 a = figure.positions[indices[i]], b = figure.positions[indices[i + 1]],
                            c = figure.positions[indices[i + 2]];
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f) << "level " << level;
        }
    }
    EXPECT_TRUE(smallerIsCoarser);
    // At full detail the two spheres are equally fine, so the difference above comes from choosing
    // levels alone.
    EXPECT_EQ(figure.subMesh(1).indexCount, figure.subMesh(2).indexCount);

    // Indices rebuilt by hand: the coarser levels are forgotten with the pieces they came from.
    figure.ForgetDetails();
    EXPECT_TRUE(figure.Details().empty());
}
