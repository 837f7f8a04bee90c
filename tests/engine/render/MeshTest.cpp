/*
 * Checks mesh data from three sources: built-in primitives, a filter's own copy of a shared mesh,
 * and OBJ text or files. Primitives are tested by walking the index buffer and comparing each
 * triangle's winding with its stored normals. The OBJ tests parse short literal texts and check
 * positions, index ranges, normals and, for malformed lines, the log. The primitive test runs
 * without a world; the others use the world fixture for objects, log and temporary directory.
 */
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjReader.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

// The cross product is left unnormalised: its direction follows the winding and its length is
// twice the triangle's area, so a collapsed triangle gives about zero. Corners (0,0,0), (1,0,0),
// (0,1,0) give (0,0,1). tri must be below indices.size() / 3, as nothing checks it here.
Vector3 FaceNormal(const Mesh& m, size_t tri) {
    const Vector3& a = m.vertices[m.indices[tri * 3]];
    const Vector3& b = m.vertices[m.indices[tri * 3 + 1]];
    const Vector3& c = m.vertices[m.indices[tri * 3 + 2]];
    return glm::cross(b - a, c - a);
}

TEST(Primitives, SizesWindingAndSharing) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        // True where the surface encloses the origin, which is what gives "outwards" a meaning in
        // the centroid check below.
        bool closed;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},    {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true}, {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Cone, {1, 1, 1}, true},    {PrimitiveType::Plane, {10, 0, 10}, false},
        {PrimitiveType::Quad, {1, 1, 0}, false},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Primitive(c.type);
        ASSERT_NE(mesh, nullptr);
        SCOPED_TRACE(mesh->name);
        EXPECT_EQ(Mesh::Primitive(c.type), mesh) << "built once and shared";
        std::string why;
        EXPECT_TRUE(mesh->Validate(&why)) << why;
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
        EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(mesh->bounds.size()[axis], c.size[axis], 1e-5);
        EXPECT_NEAR(glm::length(mesh->bounds.center), 0, 1e-5);
        int wrong = 0, degenerate = 0;
        for (size_t t = 0; t < mesh->indices.size() / 3; ++t) {
            Vector3 n = FaceNormal(*mesh, t);
            // A collapsed triangle has no direction; without the skip its zero dot product would
            // also be counted as wrong.
            if (glm::length(n) < 1e-9f) {
                ++degenerate;
                continue;
            }
            // The sum is not divided by three, because only the sign of the dot product matters.
            Vector3 vn = mesh->normals[mesh->indices[t * 3]] + mesh->normals[mesh->indices[t * 3 + 1]] +
                         mesh->normals[mesh->indices[t * 3 + 2]];
            if (glm::dot(n, vn) <= 0) ++wrong;
            if (c.closed) {
                Vector3 centroid =
                    (mesh->vertices[mesh->indices[t * 3]] + mesh->vertices[mesh->indices[t * 3 + 1]] +
                     mesh->vertices[mesh->indices[t * 3 + 2]]) /
                    3.f;
                // On a convex shape centred on the origin, the centroid itself points outwards. A
                // triangle failing both checks adds two to wrong.
                if (glm::dot(n, centroid) <= 0) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "triangles facing inwards or against their normals";
        EXPECT_EQ(degenerate, 0);
    }
    // The quad faces a camera that looks along +z at it; the plane faces up.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals[0], Vector3(0, 0, -1));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->normals[0], Vector3(0, 1, 0));
}

class MeshWorld : public testing_support::WorldFixture {};

TEST_F(MeshWorld, FilterCopyLeavesTheSharedMeshAlone) {
    auto* go = engine::GameObject::Create("Box");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto cube = Mesh::Primitive(PrimitiveType::Cube);
    filter->SetSharedMesh(cube);
    go->transform().SetPosition({10, 0, 0});
    go->transform().SetLocalScale({2, 4, 2});
    // A unit cube scaled by 4 in y is 4 high, and the position moves its centre to x = 10, so the
    // renderer's bounds are in world space.
    EXPECT_NEAR(renderer->bounds().center.x, 10, 1e-5);
    EXPECT_NEAR(renderer->bounds().size().y, 4, 1e-5);

    // The first mesh() call gives the filter a mesh of its own; later calls return that same one,
    // so edits accumulate there.
    auto own = filter->mesh();
    EXPECT_NE(own, cube);
    EXPECT_EQ(filter->mesh(), own);
    own->vertices[0] = {9, 9, 9};
    own->RecalculateBounds();
    EXPECT_NE(cube->vertices[0], Vector3(9, 9, 9));
    EXPECT_NEAR(cube->bounds.size().x, 1, 1e-6);
}

TEST_F(MeshWorld, ObjTriangleIsMirroredIntoLeftHandedSpaceFacingTheSameWay) {
    auto m = engine::ParseObj("# one triangle\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "tri");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->vertices.size(), 3u);
    // Negating x alone would turn this triangle towards -z, so the index order has to be reversed
    // as well for the +z checks below to hold. Vertices stay in corner order.
    EXPECT_EQ(m->vertices[1], Vector3(-1, 0, 0));
    // Front towards +z before and after, with computed normals agreeing.
    Vector3 n = glm::normalize(FaceNormal(*m, 0));
    EXPECT_NEAR(n.z, 1, 1e-6);
    EXPECT_NEAR(m->normals[0].z, 1, 1e-6);
    // Without vt lines uv stays empty instead of being padded with zeros.
    EXPECT_TRUE(m->uv.empty());
}

TEST_F(MeshWorld, ObjCornersIndicesAndMaterialGroups) {
    const char* text =
        "mtllib x.mtl\n"
        "o Thing\n"
        "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nv 0 0 2\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "usemtl Skin\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\r\n"
        "usemtl Eyes\n"
        "f -5//1 -4//1 -1//1\n";
    auto m = engine::ParseObj(text, "thing");
    ASSERT_NE(m, nullptr);
    // The four-cornered face becomes two triangles and the Eyes face adds one. That gives submesh
    // ranges 0 to 5 and 6 to 8.
    EXPECT_EQ(m->triangleCount(), 3);
    ASSERT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->GetSubMesh(0).indexStart, 0u);
    EXPECT_EQ(m->GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(m->GetSubMesh(1).indexStart, 6u);
    EXPECT_EQ(m->GetSubMesh(1).indexCount, 3u);
    // The Eyes corners name no uv, yet uv must still match the vertex count because the Skin
    // corners have one.
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    EXPECT_EQ(m->uv[2], engine::Vector2(1, 1));
    EXPECT_EQ(m->vertices[4], Vector3(1, -1, 0)) << "the negative index -5 is the first vertex, mirrored";
    EXPECT_NEAR(m->bounds.size().z, 2, 1e-6);
    EXPECT_TRUE(m->Validate());
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(MeshWorld, ObjBadLinesAreLoggedAndSkipped) {
    auto m = engine::ParseObj("v 0 0 0\nv 1 0 0\nv 0 1\nv 0 1 0\nf 1 2 9\nf 1 2\nf 1 2 3\n", "broken");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->triangleCount(), 1);
    EXPECT_TRUE(log().Contains("OBJ 'broken' line 3"));
    EXPECT_TRUE(log().Contains("OBJ 'broken' line 5"));
    EXPECT_TRUE(log().Contains("OBJ 'broken' line 6"));

    // Emptied so that the checks below can match only messages logged from here on.
    log().Clear();
    EXPECT_EQ(engine::ParseObj("v 0 0 0\n", "empty"), nullptr);
    EXPECT_TRUE(log().Contains("OBJ 'empty' has no usable face"));
    EXPECT_EQ(engine::LoadObj(tempDir() / "missing.obj"), nullptr);
    EXPECT_TRUE(log().Contains("cannot be opened"));

    auto file = tempDir() / "Rock.obj";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadObj reads it.
    std::ofstream(file) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    auto rock = engine::LoadObj(file);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->name, "Rock");
}

}  // namespace
