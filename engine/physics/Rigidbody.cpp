/*
 * Holds a body's settings and passes them to its Bullet body whenever one exists. Drag,
 * constraints, gravity and velocity act on that body at once, while mass and kinematic changes
 * also mark the compound dirty and ask the scene for a rebuild. Velocities set before there is a
 * body are kept in fields, but forces and torques given then are dropped. Enabling and disabling
 * the component adds it to and removes it from the world's PhysicsScene.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody, 0);

namespace {
// Bullet takes a mass of zero to mean a static body, so SetMass raises zero and negative masses to
// this floor.
constexpr float kLightest = 1e-7f;

// Bullet damps by (1 - d)^dt per step; this gives the same step as v -= drag * v * dt at the fixed step.
float BulletDamping(float drag) {
    // With a step of 0.02 and a drag of 1, perStep is 0.02 and the result is 1 - 0.98^50, about
    // 0.636; Bullet's (1 - 0.636)^0.02 then gives back 0.98 per step.
    float perStep = drag * static_cast<float>(Time::kFixedStep);
    // Drag this strong uses up the whole velocity in one step, and beyond it the base of the power
    // would be negative and give NaN.
    if (perStep >= 1.f) return 1.f;
    return 1.f - std::pow(1.f - perStep, 1.f / static_cast<float>(Time::kFixedStep));
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

bool Rigidbody::live() const {
    return scene_ && body_;
}

void Rigidbody::SetMass(float mass) {
    if (std::isnan(mass)) {
        Log::Error("Rigidbody mass NaN ignored; kept " + FormatNumber(mass_));
        return;
    }
    // Clamped before the comparison, so setting zero again on a body already at the floor changes
    // nothing and triggers no rebuild.
    if (mass < kLightest) mass = kLightest;
    if (mass == mass_) return;
    float old = mass_;
    mass_ = mass;
    // Until the next rebuild the inertia scales with the mass.
    if (body_ && !isKinematic_) body_->setMassProps(mass_, body_->getLocalInertia() * (mass_ / old));
    compoundDirty_ = true;
    if (scene_) scene_->MarkDirty();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (!body_) return;
    // The flag keeps Bullet's world from giving the body its own gravity; ApplyGravitySetting then
    // deals with the value the body already carries.
    if (use)
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (scene_) {
        scene_->ApplyGravitySetting(*this);
        // A sleeping body would otherwise hang where it is after its gravity changes.
        body_->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    compoundDirty_ = true;
    if (scene_) scene_->MarkDirty();
}

void Rigidbody::SetDrag(float drag) {
    // NaN and negative drag both become 0.
    drag_ = std::isnan(drag) ? 0.f : std::max(drag, 0.f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::isnan(drag) ? 0.f : std::max(drag, 0.f);
    ApplyDamping();
}

void Rigidbody::ApplyDamping() {
    if (body_) body_->setDamping(BulletDamping(drag_), BulletDamping(angularDrag_));
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

void Rigidbody::ApplyFactors() {
    if (!body_) return;
    using C = RigidbodyConstraints;
    btVector3 linear(HasFlag(constraints_, C::FreezePositionX) ? 0.f : 1.f,
                     HasFlag(constraints_, C::FreezePositionY) ? 0.f : 1.f,
                     HasFlag(constraints_, C::FreezePositionZ) ? 0.f : 1.f);
    btVector3 angular(HasFlag(constraints_, C::FreezeRotationX) ? 0.f : 1.f,
                      HasFlag(constraints_, C::FreezeRotationY) ? 0.f : 1.f,
                      HasFlag(constraints_, C::FreezeRotationZ) ? 0.f : 1.f);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    // The factors limit later impulses but not motion already under way, so it is masked too: (3,
    // 4, 0) with Y frozen becomes (3, 0, 0).
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

Vector3 Rigidbody::velocity() const {
    return body_ ? bt::From(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!body_) {
        velocity_ = v;
        return;
    }
    body_->setLinearVelocity(bt::To(v) * body_->getLinearFactor());
    // Setting zero velocity leaves a sleeping body asleep.
    if (v != Vec3::zero) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? bt::From(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!body_) {
        angularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(bt::To(w) * body_->getAngularFactor());
    if (w != Vec3::zero) body_->activate(true);
}

Vector3 Rigidbody::position() const {
    // In the world the simulated pose counts, which can differ from the transform until the two
    // are synced.
    return inWorld_ ? bt::From(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return inWorld_ ? bt::From(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!live() || isKinematic_) return;
    btVector3 f = bt::To(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying by it first makes the result independent of
            // mass.
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(f * mass_);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!live() || isKinematic_) return;
    btVector3 t = bt::To(torque);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Set directly as velocity, bypassing the inertia tensor; one call adds a whole fixed
            // step's worth of spin.
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      t * body_->getAngularFactor() *
                                          static_cast<btScalar>(Time::kFixedStep));
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!live() || isKinematic_) return;
    // Written as a negation so that a NaN radius is turned away as well.
    if (!(explosionRadius > 0)) {
        Log::Warning("AddExplosionForce on '" + gameObject().name() + "' with radius " +
                     FormatNumber(explosionRadius) + " ignored");
        return;
    }
    Vector3 at = position();
    float distance = Vec3::Distance(at, explosionPosition);
    if (distance >= explosionRadius) return;
    // Linear falloff: a force of 100 with radius 10 at distance 4 pushes with 60.
    float falloff = 1.f - distance / explosionRadius;
    // The modifier lowers the centre for the direction only, tilting the push upwards; the falloff
    // still uses the real distance.
    Vector3 dir = Vec3::Normalized(at - (explosionPosition - Vec3::up * upwardsModifier));
    if (dir == Vec3::zero) dir = Vec3::up;
    AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // Only records the target, so a later call before it is consumed replaces the earlier one.
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (body_ && !isKinematic_) body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because the plain setter leaves a body alone whose deactivation is disabled.
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnable() {
    PhysicsScene::Of(gameObject().world()).Add(*this);
}

void Rigidbody::OnDisable() {
    if (scene_) scene_->Remove(*this);
}

}  // namespace engine
