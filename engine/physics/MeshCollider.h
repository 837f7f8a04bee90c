#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Static scenery made of triangles in the object's local space (ground, ramps, walls). It never moves with a
// Rigidbody; under one it stays scenery that follows its transform, with a warning.
class MeshCollider : public Collider {
public:
    // Three indices per triangle; out-of-range indices drop their triangle with a log line.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    // A flat rectangle of the given size in the local x-z plane, centred on the origin, facing up.
    void SetQuad(const Vector2& size);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    bool convex() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
