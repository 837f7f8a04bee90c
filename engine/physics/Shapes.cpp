/*
 * Turns collider settings into Bullet shapes. A setter stores the new value and calls
 * ShapeChanged; CreateShape builds a fresh shape from the stored fields and the scale it is given,
 * so the scale goes into the shape's own dimensions and not into Bullet's local scaling. The box,
 * sphere and capsule setters do nothing when the value is unchanged, while SetMesh calls
 * ShapeChanged each time. The caller of CreateShape owns the result and must expect null from a
 * mesh without triangles.
 */
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Shapes thinner than this are thickened to it: Bullet needs some volume.
constexpr float kThinnest = 1e-4f;

// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // Bullet keeps only a raw pointer to the triangles, so they must live as long as the shape.
    // The base is built first, from mesh.get(), and ownership moves into mesh_ after that; the
    // triangles stay at the same address.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

ENGINE_REGISTER_COMPONENT(BoxCollider, 0);
ENGINE_REGISTER_COMPONENT(SphereCollider, 0);
ENGINE_REGISTER_COMPONENT(CapsuleCollider, 0);
ENGINE_REGISTER_COMPONENT(MeshCollider, 0);
ENGINE_REGISTER_COMPONENT(PlaneCollider, 0);

// ---- box ----

void BoxCollider::SetSize(const Vector3& size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // A flat size such as (2, 0, 2) at scale 1 gives half sizes (1, 0.0001, 1). The abs keeps a
    // mirrored scale from making them negative.
    Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(kThinnest));
    auto shape = std::make_unique<btBoxShape>(bt::To(half));
    // The margin lies inside the box; it must stay below the thinnest half size.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

// ---- sphere ----

void SphereCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; a zero radius ends at kThinnest.
    float r = std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), kThinnest);
    return std::make_unique<btSphereShape>(r);
}

// ---- capsule ----

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // CreateShape indexes the scale with direction_, so a value outside 0 to 2 would read past the
    // vector.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider direction " + std::to_string(direction) + " is not 0, 1 or 2; kept " +
                   std::to_string(direction_));
        return;
    }
    if (direction_ == direction) return;
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float along = scale[direction_];
    // The modulo picks the two axes other than direction_: for 2 these are 0 and 1.
    float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    float r = std::max(std::abs(radius_) * across, kThinnest);
    // height_ spans the whole capsule with its caps, while Bullet takes the distance between the
    // cap centres. Height 2 and radius 0.5 at scale 1 leave 1; height 0.8 would leave -0.2, which
    // is held at 0 and gives a sphere.
    float cylinder = std::max(std::abs(height_) * along - 2.f * r, 0.f);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

// ---- mesh ----

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("MeshCollider: " + std::to_string(triangles.size()) +
                   " indices is not a whole number of triangles; the last ones are dropped");
        triangles.resize(triangles.size() / 3 * 3);
    }
    // Packs the valid triangles to the front in place. kept never passes i, so no index is
    // overwritten before it is read. If the second of three triangles is bad, the third moves from
    // indices 6-8 to 3-5 and the list is cut to 6.
    size_t kept = 0;
    int dropped = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            if (triangles[i + k] < 0 || triangles[i + k] >= static_cast<int>(vertices.size())) ok = false;
        if (!ok) {
            ++dropped;
            continue;
        }
        for (size_t k = 0; k < 3; ++k)
            triangles[kept + k] = triangles[i + k];
        kept += 3;
    }
    triangles.resize(kept);
    if (dropped > 0)
        Log::Error("MeshCollider: " + std::to_string(dropped) +
                   " triangles with out-of-range indices dropped");
    // Vertices are kept whole, even those no triangle uses now, because removing some would shift
    // the indices.
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetQuad(const Vector2& size) {
    float x = size.x * 0.5f, z = size.y * 0.5f;
    // Wound so that the face normal points up.
    SetMesh({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, {0, 1, 2, 0, 2, 3});
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    if (triangles_.empty()) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>();
    // SetMesh has left whole triangles with valid indices, so nothing is checked here.
    for (size_t i = 0; i < triangles_.size(); i += 3)
        mesh->addTriangle(bt::To(vertices_[triangles_[i]] * scale),
                          bt::To(vertices_[triangles_[i + 1]] * scale),
                          bt::To(vertices_[triangles_[i + 2]] * scale));
    auto shape = std::make_unique<OwnedMeshShape>(std::move(mesh));
    shape->setMargin(0);
    return shape;
}

// ---- plane ----

std::unique_ptr<btCollisionShape> PlaneCollider::CreateShape(const Vector3&) const {
    // An infinite plane through the origin looks the same at any scale, so the scale is ignored.
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace engine
