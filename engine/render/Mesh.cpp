/*
 * Answers questions about a mesh's index ranges, derives its bounds and normals, checks its
 * arrays, and generates the built-in shapes. Each shape starts as an empty mesh that a Builder
 * fills with vertices and triangles, through a flat grid, stacked rings or a revolved side with
 * caps. Build then names the result and computes its bounds, and Mesh::Primitive keeps it in a
 * cache guarded by a mutex. The generators must wind triangles so that the cross product of their
 * edges points outwards, as the Mesh class defines a front.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <mutex>

namespace engine {

// With no submeshes the answer is one range over all indices, whatever the index, which matches
// subMeshCount() returning 1. With submeshes, an index out of range gives an empty range.
Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    if (index < 0 || index >= static_cast<int>(submeshes.size())) return {};
    return submeshes[static_cast<size_t>(index)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero, so a mesh away from the origin does not get the
    // origin inside its bounds.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

// Works in three passes: clear, add up per triangle, normalise. Only vertices shared by index are
// smoothed; two vertices at the same position with different indices keep separate normals.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    // Testing i + 2 leaves out an incomplete last triple and also copes with an empty list, where
    // size() - 2 would wrap around.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised on purpose: its length is twice the triangle's area, which gives the
        // area weighting when summed.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals)
        n = Vec3::Normalized(n);
}

// Stops at the first problem found. `why` may be null, and it is left untouched when the mesh
// passes.
bool Mesh::Validate(std::string* why) const {
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (indices.size() % 3 != 0)
        return fail("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= vertices.size())
            return fail("index " + std::to_string(i) + " past " + std::to_string(vertices.size()) +
                        " vertices");
    if (!normals.empty() && normals.size() != vertices.size())
        return fail("normal count differs from vertex count");
    if (!uv.empty() && uv.size() != vertices.size()) return fail("uv count differs from vertex count");
    // The sum is done in 64 bits, since in 32 bits a start of 4294967295 plus a count of 3 would
    // wrap to 2 and pass the range test.
    for (const SubMesh& s : submeshes)
        if (s.indexStart + static_cast<uint64_t>(s.indexCount) > indices.size() || s.indexCount % 3 != 0)
            return fail("submesh range past the indices");
    return true;
}

namespace {

constexpr float kPi = Mathf::PI;

// Appends to a mesh it does not own. Vertex pushes to all three vertex arrays together, so they
// stay equal in length and the returned index is valid for each.
struct Builder {
    Mesh& m;
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        m.indices.push_back(a);
        m.indices.push_back(b);
        m.indices.push_back(c);
    }
    // A flat grid from `origin` spanning `u` and `v` with its front towards `normal`.
    void Grid(const Vector3& origin, const Vector3& u, const Vector3& v, const Vector3& normal, int cellsU,
              int cellsV) {
        // Indices are offset by the vertices already present, so several grids can go into one
        // mesh, as the cube's six faces do.
        uint32_t first = static_cast<uint32_t>(m.vertices.size());
        // Both loops include the end, as n cells need n + 1 vertices per side: 10 by 10 cells give
        // 121 vertices.
        for (int j = 0; j <= cellsV; ++j)
            for (int i = 0; i <= cellsU; ++i) {
                float fu = static_cast<float>(i) / static_cast<float>(cellsU);
                float fv = static_cast<float>(j) / static_cast<float>(cellsV);
                Vertex(origin + u * fu + v * fv, normal, {fu, fv});
            }
        // The order p00, p10, p11 faces along cross(u, v). When that points away from `normal`,
        // the other order is used. For the plane, u = (10,0,0) and v = (0,0,10) cross to
        // (0,-100,0), against up, so the second branch runs.
        bool uvFacesFront = glm::dot(glm::cross(u, v), normal) > 0;
        auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (cellsU + 1) + i); };
        for (int j = 0; j < cellsV; ++j)
            for (int i = 0; i < cellsU; ++i) {
                uint32_t p00 = at(i, j), p10 = at(i + 1, j), p11 = at(i + 1, j + 1), p01 = at(i, j + 1);
                if (uvFacesFront) {
                    Triangle(p00, p10, p11);
                    Triangle(p00, p11, p01);
                } else {
                    Triangle(p00, p11, p10);
                    Triangle(p00, p01, p11);
                }
            }
    }
};

// Rings from the top pole down; each ring is `segments + 1` vertices so the texture seam has its own column.
// `yOffset` moves each ring up or down, so the capsule is a sphere split at the equator.
void LatLong(Builder& b, int segments, float radius, const std::vector<float>& polar,
             const std::vector<float>& yOffset, const std::vector<float>& vCoord) {
    uint32_t first = static_cast<uint32_t>(b.m.vertices.size());
    for (size_t r = 0; r < polar.size(); ++r) {
        float theta = polar[r];
        for (int s = 0; s <= segments; ++s) {
            // The last step reaches a full turn, the same place as s = 0 but with a texture u of 1
            // instead of 0.
            float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            // The normal is the direction before yOffset is added, so shifting a ring does not
            // tilt it.
            Vector3 p = n * radius + Vector3(0, yOffset[r], 0);
            b.Vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), vCoord[r]});
        }
    }
    auto at = [&](size_t r, int s) {
        return first + static_cast<uint32_t>(r * static_cast<size_t>(segments + 1) + static_cast<size_t>(s));
    };
    for (size_t r = 0; r + 1 < polar.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = at(r, s), d = at(r, s + 1), bb = at(r + 1, s), c = at(r + 1, s + 1);
            // Skip the triangle that collapses onto a pole.
            if (r != 0 || std::sin(polar[r]) > 1e-6f) b.Triangle(a, d, c);
            // At the bottom pole c and bb coincide. The threshold is needed because the sine of a
            // float pi is not exactly zero.
            if (r + 1 != polar.size() - 1 || std::sin(polar[r + 1]) > 1e-6f) b.Triangle(a, c, bb);
        }
}

// Gives 17 rings of 25 vertices. Texture v falls evenly with the angle, from 1 at the top pole to
// 0 at the bottom.
std::shared_ptr<Mesh> BuildSphere() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    const int rings = 16, segments = 24;
    std::vector<float> polar, y, v;
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / rings;
        polar.push_back(t * kPi);
        y.push_back(0);
        v.push_back(1.f - t);
    }
    LatLong(b, segments, 0.5f, polar, y, v);
    return m;
}

std::shared_ptr<Mesh> BuildCapsule() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    const int half = 8, segments = 24;
    // A height of 2 and a radius of 0.5 give an offset of 0.5, so the poles land at y = 1 and y =
    // -1.
    const float radius = 0.5f, height = 2.f, offset = height * 0.5f - radius;
    std::vector<float> polar, y, v;
    for (int r = 0; r <= half; ++r) {
        float theta = static_cast<float>(r) / half * kPi * 0.5f;
        polar.push_back(theta);
        y.push_back(offset);
    }
    // Starts at the equator again, so that ring exists twice, at y = 0.5 and y = -0.5. The quads
    // LatLong puts between the two form the straight wall.
    for (int r = 0; r <= half; ++r) {
        float theta = kPi * 0.5f + static_cast<float>(r) / half * kPi * 0.5f;
        polar.push_back(theta);
        y.push_back(-offset);
    }
    // Texture v follows height, not angle: the upper equator at y = 0.5 gets (0.5 + 1) / 2 = 0.75,
    // the lower one 0.25.
    for (size_t r = 0; r < polar.size(); ++r) {
        float py = std::cos(polar[r]) * radius + y[r];
        v.push_back((py + height * 0.5f) / height);
    }
    LatLong(b, segments, radius, polar, y, v);
    return m;
}

// A ring of side quads between two heights plus flat caps; a zero top radius makes the cone.
std::shared_ptr<Mesh> BuildRevolved(float bottomY, float topY, float bottomRadius, float topRadius,
                                    int segments) {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    float h = topY - bottomY;
    // The upward part of the side normal. It is 0 for the cylinder and 0.5 for the cone, whose
    // side leans inwards. The two heights must differ, as h is the divisor.
    float slope = (bottomRadius - topRadius) / h;
    for (int s = 0; s < segments; ++s) {
        float phi0 = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float phi1 = 2.f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        float u0 = static_cast<float>(s) / static_cast<float>(segments);
        float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        auto ring = [](float phi, float r, float y) {
            return Vector3(std::cos(phi) * r, y, std::sin(phi) * r);
        };
        auto normal = [&](float phi) {
            return Vec3::Normalized(Vector3(std::cos(phi), slope, std::sin(phi)));
        };
        // Neighbouring segments don't share vertices, but their normals agree along the common
        // edge, so the side still shades smoothly.
        uint32_t a = b.Vertex(ring(phi0, bottomRadius, bottomY), normal(phi0), {u0, 0});
        uint32_t d = b.Vertex(ring(phi1, bottomRadius, bottomY), normal(phi1), {u1, 0});
        if (topRadius > 0) {
            uint32_t bb = b.Vertex(ring(phi0, topRadius, topY), normal(phi0), {u0, 1});
            uint32_t c = b.Vertex(ring(phi1, topRadius, topY), normal(phi1), {u1, 1});
            b.Triangle(a, bb, c);
            b.Triangle(a, c, d);
        } else {
            // Every segment has its own apex vertex, with the normal and texture u of its middle
            // angle, because one shared tip could hold only one normal.
            float mid = (phi0 + phi1) * 0.5f;
            uint32_t apex = b.Vertex({0, topY, 0}, normal(mid), {(u0 + u1) * 0.5f, 1});
            b.Triangle(a, apex, d);
        }
    }
    // Caps need vertices of their own, since their normals point straight up or down while the
    // side's point outwards.
    auto cap = [&](float y, float r, bool up) {
        Vector3 n = up ? Vec3::up : Vec3::down;
        uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(m->vertices.size());
        // The closing vertex repeats the first one, so p0 + 1 below never has to wrap around.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            b.Vertex({std::cos(phi) * r, y, std::sin(phi) * r}, n,
                     {0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            uint32_t p0 = first + static_cast<uint32_t>(s), p1 = p0 + 1;
            if (up)
                b.Triangle(centre, p1, p0);
            else
                b.Triangle(centre, p0, p1);
        }
    };
    // A cone has no top cap; with a radius of 0 its triangles would have no area.
    if (topRadius > 0) cap(topY, topRadius, true);
    cap(bottomY, bottomRadius, false);
    return m;
}

// Each face gets four vertices of its own, 24 in all, so normals stay flat and every face spans
// the full texture.
std::shared_ptr<Mesh> BuildCube() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    const std::array<Vector3, 6> normals = {Vec3::right, Vec3::left,    Vec3::up,
                                            Vec3::down,  Vec3::forward, Vec3::back};
    for (const Vector3& n : normals) {
        // Two axes across the face, chosen so that u runs left to right seen from outside.
        Vector3 v = std::abs(n.y) > 0.5f ? Vec3::forward : Vec3::up;
        // For the right face, v is up and u becomes (0,0,1), so the grid starts at the corner
        // (0.5, -0.5, -0.5).
        Vector3 u = glm::cross(n, v);
        b.Grid(n * 0.5f - u * 0.5f - v * 0.5f, u, v, n, 1, 1);
    }
    return m;
}

std::shared_ptr<Mesh> BuildPlane() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    b.Grid({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, Vec3::up, 10, 10);
    return m;
}

std::shared_ptr<Mesh> BuildQuad() {
    auto m = std::make_shared<Mesh>();
    Builder b{*m};
    b.Grid({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, Vec3::back, 1, 1);
    return m;
}

// A new PrimitiveType needs a case here, because m is dereferenced after the switch, and also a
// larger cache in Mesh::Primitive.
std::shared_ptr<Mesh> Build(PrimitiveType type) {
    std::shared_ptr<Mesh> m;
    const char* label = "";
    switch (type) {
        case PrimitiveType::Sphere:
            m = BuildSphere();
            label = "Sphere";
            break;
        case PrimitiveType::Capsule:
            m = BuildCapsule();
            label = "Capsule";
            break;
        case PrimitiveType::Cylinder:
            m = BuildRevolved(-1.f, 1.f, 0.5f, 0.5f, 24);
            label = "Cylinder";
            break;
        case PrimitiveType::Cube:
            m = BuildCube();
            label = "Cube";
            break;
        case PrimitiveType::Plane:
            m = BuildPlane();
            label = "Plane";
            break;
        case PrimitiveType::Quad:
            m = BuildQuad();
            label = "Quad";
            break;
        case PrimitiveType::Cone:
            m = BuildRevolved(-0.5f, 0.5f, 0.5f, 0.f, 24);
            label = "Cone";
            break;
    }
    m->name = label;
    m->RecalculateBounds();
    return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // One slot per PrimitiveType, indexed by its value. The cache holds a reference, so a built
    // shape lives until static destruction.
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    static std::mutex mutex;
    // Held while building too, so two threads asking for the same shape get one mesh.
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Build(type);
    return slot;
}

}  // namespace engine
