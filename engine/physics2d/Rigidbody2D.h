#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics2d/Physics2D.h"

class b2Body;

namespace engine {

class Physics2DScene;

// A simulated 2D body. After each fixed step its object follows the simulation (anchored position for a UI
// object, local x and y otherwise, and a turn about z unless rotation is frozen); gameplay writing that
// position teleports the body and keeps its velocity. Settings, velocity and forces given while the object is
// inactive wait for the body to exist; disabling keeps the velocity.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear damping per second: each step divides the velocity by 1 + drag x dt.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Body units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degrees);
    // The simulated placement in body units, and its turn in degrees.
    Vector2 position() const;
    float rotation() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool simulated() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2DScene;
    bool Valid(float v, const char* what) const;
    // The object's placement in body units and degrees.
    void ReadPose(Vector2& position, float& degrees) const;
    void WritePose(Vector2 position, float degrees);
    float Inertia() const;
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;

    Physics2DScene* scene_ = nullptr;  // set while simulated
    b2Body* body_ = nullptr;
    int slot_ = -1;
    Vector2 velocity_{0};  // while not simulated
    float angularVelocity_ = 0;
    Vector2 pendingForce_{0};  // force and momentum given before the body exists, in body units
    Vector2 pendingImpulse_{0};
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;
    Vector2 writtenPosition_{0};  // what the last step wrote, to tell gameplay's moves apart
    float writtenDegrees_ = 0;
};

}  // namespace engine
