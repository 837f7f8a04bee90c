#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An endless static ground: the plane through the centre facing the object's up direction. Its bounds are
// unbounded.
class PlaneCollider : public Collider {
protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    bool convex() const override { return false; }
};

}  // namespace engine
