#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size (in the object's local units) around the centre.
class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    Vector3 size_{1};
};

}  // namespace engine
