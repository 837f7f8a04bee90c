/*
 * Turns changes to a collider into dirty marks and registers it with the physics scene while it is
 * enabled. Getters that depend on the simulation sync the scene first, so they reflect transform
 * changes made earlier in the frame.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

// The flag stays set while the collider is unregistered.
void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (scene_) scene_->MarkDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (scene_) scene_->SyncTransforms();
    return body_;
}

Bounds Collider::bounds() const {
    if (!scene_) return Bounds();
    scene_->SyncTransforms();
    // Without a shape the result is a box of zero size at the collider's centre.
    Bounds b(transform().TransformPoint(center_), Vector3(0));
    if (!shape_) return b;
    btVector3 lo, hi;
    shape_->getAabb(bt::Pose(transform().TransformPoint(center_), transform().rotation()), lo, hi);
    b.SetMinMax(bt::From(lo), bt::From(hi));
    return b;
}

void Collider::OnEnable() {
    PhysicsScene::Of(gameObject().world()).Add(*this);
}

void Collider::OnDisable() {
    if (scene_) scene_->Remove(*this);
}

}  // namespace engine
