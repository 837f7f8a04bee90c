#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsScene;

// Base of the collision shapes of an object. A collider on an object with a Rigidbody, or below one, moves
// with that body; a collider without a body is scenery that follows its transform whenever gameplay moves it.
// A trigger takes no part in collisions and is never hit by rays. It reports OnTriggerEnter and
// OnTriggerExit, once per crossing and in the fixed step, to the enabled components of both objects (and of
// each side's Rigidbody object when that is another). Two pieces of scenery that have never been moved report
// nothing. Disabling a collider (or deactivating its object) while it overlaps gives the other side an
// OnTriggerExit at the next fixed step and its own side nothing; a collider destroyed while inside gives no
// exit at all.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The body this collider moves with, or none.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty while the collider is disabled.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Builds the shape for the given world scale (absolute values); none when there is nothing to collide.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Concave shapes (meshes, planes) only exist as static scenery.
    virtual bool convex() const { return true; }
    // Called by setters of the shape's size: rebuilds the shape before the next query or step.
    void ShapeChanged();

private:
    friend class PhysicsScene;

    bool isTrigger_ = false;
    Vector3 center_{0};

    // Physics state, owned here and managed by the scene.
    PhysicsScene* scene_ = nullptr;  // set while registered
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object when not part of a body's compound shape
    Rigidbody* body_ = nullptr;                  // attached body
    Vector3 shapeScale_{0};
    uint64_t seenChange_ = ~0ull;
    uint64_t registeredStep_ = 0;
    uint32_t id_ = 0;
    int slot_ = -1;        // index in the scene's collider list
    int childIndex_ = -1;  // index in the body's compound shape
    bool shapeDirty_ = true;
    bool objectInWorld_ = false;
    bool moved_ = false;  // scenery moved by gameplay after its first step
    bool concaveWarned_ = false;
};

}  // namespace engine
