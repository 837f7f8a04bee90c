/*
 * Holds a body's settings and passes them to Box2D while the object is simulated. Without a body_,
 * velocities and forces are stored in fields, and Physics2DScene::Add uses them when OnEnable
 * creates the body. With one, Box2D holds the live velocity and pose, and the getters convert from
 * metres and radians. The scene calls ReadPose before a step and WritePose after it, and the
 * written values tell it whether gameplay moved the object in between.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DScene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kLightest = 1e-4f;
constexpr float kDegrees = 57.29577951308232f;

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
// The body goes with OnDisable; a scene already gone has cleared body_.
Rigidbody2D::~Rigidbody2D() = default;

// Tells a setter whether to go on; on NaN or infinity it logs and the old value stays.
bool Rigidbody2D::Valid(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    Log::Error(std::string("Rigidbody2D ") + what + " " + FormatNumber(v) + " on " + gameObject().name() +
               " ignored");
    return false;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                   : type == RigidbodyType2D::Static  ? b2_staticBody
                                                      : b2_dynamicBody);
    // SetType makes Box2D recompute the mass from the body's fixtures, and there are none, so ours
    // must be set again.
    ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
    if (!Valid(mass, "mass")) return;
    // Box2D would take a mass of zero or less as 1 kg, so such values become kLightest.
    mass_ = mass < kLightest ? kLightest : mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Valid(scale, "gravity scale")) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!Valid(drag, "drag")) return;
    drag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!Valid(drag, "angular drag")) return;
    angularDrag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // Changing the fixed rotation also resets the mass data.
        ApplyMass();
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    float u = scene_->unitsPerMeter();
    return {v.x * u, v.y * u};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Both components are checked before anything is stored, so a half valid vector changes
    // nothing.
    if (!Valid(v.x, "velocity") || !Valid(v.y, "velocity")) return;
    if (!body_) {
        velocity_ = v;
        return;
    }
    float u = scene_->unitsPerMeter();
    body_->SetLinearVelocity({v.x / u, v.y / u});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegrees : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degrees) {
    if (!Valid(degrees, "angular velocity")) return;
    if (!body_) {
        angularVelocity_ = degrees;
        return;
    }
    body_->SetAngularVelocity(degrees / kDegrees);
}

Vector2 Rigidbody2D::position() const {
    // A live body answers from Box2D, so a transform that gameplay has just written shows here
    // only after the next step.
    if (body_) {
        const b2Vec2 p = body_->GetPosition();
        float u = scene_->unitsPerMeter();
        return {p.x * u, p.y * u};
    }
    Vector2 p;
    float d = 0;
    ReadPose(p, d);
    return p;
}

float Rigidbody2D::rotation() const {
    // A live body's angle can pass 360, while the one from ReadPose has lost its full turns.
    if (body_) return body_->GetAngle() * kDegrees;
    Vector2 p;
    float d = 0;
    ReadPose(p, d);
    return d;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Valid(force.x, "force") || !Valid(force.y, "force")) return;
    if (!body_) {
        (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    // At 100 units per metre a force of 500 becomes 5 N. On a mass of 1 without drag, one step of
    // 0.02 s adds 0.1 m/s, or 10 units per second; the same value as an Impulse adds 500.
    float u = scene_->unitsPerMeter();
    b2Vec2 f{force.x / u, force.y / u};
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(f, true);
    else
        body_->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Valid(torque, "torque")) return;
    if (!body_) {
        (mode == ForceMode2D::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
        return;
    }
    // Divided by u twice because torque is force times length; mass has no length and stays as it
    // is.
    float u = scene_->unitsPerMeter();
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque / (u * u), true);
    else
        body_->ApplyAngularImpulse(torque / (u * u), true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::OnEnable() {
    Physics2DScene::Of(gameObject().world()).Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (scene_) scene_->Remove(*this);
}

// Remove clears scene_, so it does not matter if OnDisable has already run.
void Rigidbody2D::OnDestroy() {
    if (scene_) scene_->Remove(*this);
}

void Rigidbody2D::ReadPose(Vector2& position, float& degrees) const {
    const Transform& t = transform();
    if (const ui::RectTransform* r = ui::RectTransform::Of(gameObject()))
        position = r->anchoredPosition();
    else
        position = {t.localPosition().x, t.localPosition().y};
    // Only the turn about z reaches the simulation.
    degrees = Quat::EulerAngles(t.localRotation()).z;
}

void Rigidbody2D::WritePose(Vector2 position, float degrees) {
    if (ui::RectTransform* r = ui::RectTransform::Of(gameObject())) {
        r->SetAnchoredPosition(position);
    } else {
        // Keeps the object's local z, which the simulation does not know.
        const Vector3& p = transform().localPosition();
        transform().SetLocalPosition({position.x, position.y, p.z});
    }
    // Step compares the next ReadPose with this; without it the simulation's own motion would look
    // like a teleport.
    writtenPosition_ = position;
    // Writing replaces the whole local rotation with a pure z turn. A frozen body, or one whose
    // angle did not change, therefore keeps any tilt about x and y.
    if (!freezeRotation_ && degrees != writtenDegrees_) {
        transform().SetLocalRotation(Quat::Euler(0, 0, degrees));
        writtenDegrees_ = degrees;
    }
}

// A solid rectangle of the object's rect size turning about its centre; a unit square without a rect.
float Rigidbody2D::Inertia() const {
    // In metres. A 200 by 100 rect at 100 units per metre is 2 by 1, so mass 1 gives (4 + 1) / 12
    // = 0.417. A rect with an empty side falls back to the unit square, which gives 0.167 and
    // keeps the inertia above zero.
    Vector2 size{1, 1};
    float u = scene_ ? scene_->unitsPerMeter() : Physics2D::kDefaultUnitsPerMeter;
    if (const ui::RectTransform* r = ui::RectTransform::Of(gameObject())) {
        ui::Rect rc = r->rect();
        if (rc.width > 0 && rc.height > 0) size = {rc.width / u, rc.height / u};
    }
    return mass_ * (size.x * size.x + size.y * size.y) / 12.f;
}

void Rigidbody2D::ApplyMass() {
    // Box2D gives mass to dynamic bodies only. For the others mass_ waits until SetBodyType makes
    // the body dynamic and calls this again.
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    b2MassData data;
    data.mass = mass_;
    // The centre of mass lies on the body's position, so forces applied to the centre cause no
    // turn.
    data.center.SetZero();
    data.I = Inertia();
    body_->SetMassData(&data);
}

}  // namespace engine
