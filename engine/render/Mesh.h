#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone };

// Triangle geometry. A triangle's front is the side that cross(v1 - v0, v2 - v0) points to: clockwise seen
// from the front in this left-handed space. UV (0,0) is the bottom left of a texture.
class Mesh : public Resource {
public:
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // empty or one per vertex
    std::vector<Vector2> uv;        // empty or one per vertex
    std::vector<uint32_t> indices;  // three per triangle
    // Index ranges drawn with the renderer's materials in order; empty means one over all indices.
    std::vector<SubMesh> submeshes;
    Bounds bounds;
    // The backend's uploaded copy, and a counter to bump (MarkChanged) after editing the arrays.
    std::shared_ptr<void> backendData;

    int subMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
    void RecalculateNormals();
    // False (with the reason) when indices run past the vertices or the arrays disagree in length.
    bool Validate(std::string* why = nullptr) const;
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

    // The built-in shapes, built once and shared: edit a copy (MeshFilter::mesh), never these.
    // Sizes: cube 1, sphere diameter 1, capsule and cylinder 2 high and 1 wide, plane 10x10 facing up,
    // quad 1x1 facing -z, cone 1 high with a base 1 wide; all centred on the origin.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

private:
    uint64_t version_ = 0;
};

}  // namespace engine
