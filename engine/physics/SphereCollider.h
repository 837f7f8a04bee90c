#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
