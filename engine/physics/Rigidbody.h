#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsScene;

// How AddForce applies its vector. Force and Acceleration act over the next fixed step (one call is an
// impulse of force x 0.02 s); Impulse and VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body: the colliders on its object and below it (down to the next body) make its shape. Its
// transform follows the simulation after each fixed step; gameplay writing the transform teleports it. Bodies
// sleep when they come to rest and wake on forces, velocity changes and moves.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Moved only by gameplay (transform or MovePosition); pushes dynamic bodies, ignores forces.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Linear damping per second: velocity shrinks by drag x velocity x dt each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // The simulated placement (the transform's after each step).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from the explosion's position, scaled by 1 - distance / radius and nothing outside the
    // radius. The distance is to the body's position; upwardsModifier lowers the explosion's position for the
    // direction only, which lifts bodies more.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);
    // Moves the body during the next fixed step: a kinematic body sweeps there and pushes what is in the way,
    // a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    bool live() const;
    void ApplyDamping();
    void ApplyFactors();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    PhysicsScene* scene_ = nullptr;  // set while registered
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> children_;  // by index in the compound shape
    uint64_t writtenChange_ = ~0ull;
    int slot_ = -1;
    bool compoundDirty_ = true;
    bool inWorld_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool writeBackMove_ = false;
    Vector3 movePosition_{0};
    Quaternion moveRotation_{1, 0, 0, 0};
    Vector3 velocity_{0};  // until the body first exists
    Vector3 angularVelocity_{0};
};

}  // namespace engine
