/*
 * Runs the Box2D world and keeps it in step with the game objects. Rigidbody2D enters and leaves
 * through Add and Remove; Step then teleports bodies whose object was moved, simulates, and writes
 * the results back. Outside Box2D lengths are in body units and angles in degrees, inside they are
 * metres and radians, so values are converted at each crossing. A body's slot_ is its index in
 * bodies_, which Add and Remove keep true.
 */
#include "engine/physics2d/Physics2DScene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDegrees = 57.29577951308232f;
// Below this a read-back placement is the one the last step wrote.
constexpr float kMovedBy = 1e-4f;

// Serves positions, velocities, forces and gravity alike, as each holds length once: 250 units at
// 100 per metre become 2.5.
b2Vec2 ToB2(Vector2 v, float scale) {
    return {v.x / scale, v.y / scale};
}

// The shorter way round, so full turns do not count: 359 and 1 are 2 apart, and 725 and 5 are 0
// apart. Box2D lets its angle grow past 360, while one read from a quaternion has lost its turns.
float AngleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// The same gravity as the defaults of gravity_ and unitsPerMeter_, in metres; the three must
// agree.
Physics2DScene::Physics2DScene() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f / 100.f))) {}

Physics2DScene::~Physics2DScene() {
    // Bodies still listed belong to objects destroyed after the services: forget the world they pointed at.
    for (Rigidbody2D* b : bodies_) {
        // With scene_ null, a later OnDisable or OnDestroy skips Remove and does not reach into
        // this destroyed scene.
        b->body_ = nullptr;
        b->scene_ = nullptr;
        b->slot_ = -1;
    }
}

Physics2DScene& Physics2DScene::Of(World& world) {
    Physics2DScene& s = world.GetService<Physics2DScene>();
    // Hooks once per scene; hooking on each call would run Step several times per fixed step.
    if (!s.hooked_) {
        s.hooked_ = true;
        world.AddPhase(Phase::Physics, PhaseRank::Physics2D, [&s] { s.Step(); });
    }
    return s;
}

void Physics2DScene::Add(Rigidbody2D& b) {
    if (b.scene_ == this) return;
    Vector2 pos;
    float degrees = 0;
    b.ReadPose(pos, degrees);
    b2BodyDef def;
    def.type = ToB2(b.bodyType_);
    def.position = ToB2(pos, unitsPerMeter_);
    def.angle = degrees / kDegrees;
    def.linearVelocity = ToB2(b.velocity_, unitsPerMeter_);
    def.angularVelocity = b.angularVelocity_ / kDegrees;
    def.linearDamping = b.drag_;
    def.angularDamping = b.angularDrag_;
    def.gravityScale = b.gravityScale_;
    def.fixedRotation = b.freezeRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body_ = world_->CreateBody(&def);
    b.scene_ = this;
    b.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    // Counts the starting pose as already written, so the first Step does not take it for a move
    // by gameplay.
    b.writtenPosition_ = pos;
    b.writtenDegrees_ = degrees;
    // Needs body_ and scene_ set, and must come before the pending impulses, which change velocity
    // according to mass and inertia.
    b.ApplyMass();
    if (b.pendingForce_ != Vector2(0))
        b.body_->ApplyForceToCenter(ToB2(b.pendingForce_, unitsPerMeter_), true);
    if (b.pendingImpulse_ != Vector2(0))
        b.body_->ApplyLinearImpulseToCenter(ToB2(b.pendingImpulse_, unitsPerMeter_), true);
    // Torque holds length twice, so it is divided by the square: 20000 at 100 units per metre
    // become 2.
    float u2 = unitsPerMeter_ * unitsPerMeter_;
    if (b.pendingTorque_ != 0) b.body_->ApplyTorque(b.pendingTorque_ / u2, true);
    if (b.pendingAngularImpulse_ != 0) b.body_->ApplyAngularImpulse(b.pendingAngularImpulse_ / u2, true);
    // Cleared so that disabling and enabling again does not apply them twice.
    b.pendingForce_ = b.pendingImpulse_ = Vector2(0);
    b.pendingTorque_ = b.pendingAngularImpulse_ = 0;
}

void Physics2DScene::Remove(Rigidbody2D& b) {
    if (b.scene_ != this || !b.body_) return;
    // Read before the body is destroyed; Add hands these velocities to the next body.
    const b2Vec2 v = b.body_->GetLinearVelocity();
    b.velocity_ = {v.x * unitsPerMeter_, v.y * unitsPerMeter_};
    b.angularVelocity_ = b.body_->GetAngularVelocity() * kDegrees;
    world_->DestroyBody(b.body_);
    // Keeps the others in the order they came.
    bodies_.erase(bodies_.begin() + b.slot_);
    for (size_t i = b.slot_; i < bodies_.size(); ++i)
        bodies_[i]->slot_ = static_cast<int>(i);
    b.body_ = nullptr;
    b.scene_ = nullptr;
    b.slot_ = -1;
}

void Physics2DScene::Step() {
    ++steps_;
    if (bodies_.empty()) return;
    for (Rigidbody2D* b : bodies_) {
        Vector2 pos;
        float degrees = 0;
        b->ReadPose(pos, degrees);
        bool moved = std::abs(pos.x - b->writtenPosition_.x) > kMovedBy ||
                     std::abs(pos.y - b->writtenPosition_.y) > kMovedBy;
        bool turned = AngleGap(degrees, b->writtenDegrees_) > kMovedBy;
        if (moved || turned) {
            // After a move without a turn the body keeps its own angle, full turns included.
            b->body_->SetTransform(ToB2(pos, unitsPerMeter_),
                                   turned ? degrees / kDegrees : b->body_->GetAngle());
            b->writtenPosition_ = pos;
            if (turned) b->writtenDegrees_ = degrees;
        }
    }
    world_->Step(static_cast<float>(Time::kFixedStep), kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* b : bodies_) {
        // Static bodies are not written back, yet the loop above still follows their objects when
        // gameplay moves them.
        if (b->bodyType_ == RigidbodyType2D::Static) continue;
        const b2Vec2 p = b->body_->GetPosition();
        Vector2 pos{p.x * unitsPerMeter_, p.y * unitsPerMeter_};
        float degrees = b->body_->GetAngle() * kDegrees;
        b->WritePose(pos, degrees);
    }
}

void Physics2DScene::SetGravity(Vector2 g) {
    // Kept in body units so that SetUnitsPerMeter can convert it again.
    gravity_ = g;
    world_->SetGravity(ToB2(g, unitsPerMeter_));
}

void Physics2DScene::SetUnitsPerMeter(float units) {
    // Written as !(units > 0) so that NaN is refused along with zero and negative values.
    if (!(units > 0) || !std::isfinite(units)) {
        Log::Error("Physics2D units per metre " + FormatNumber(units) + " ignored; kept " +
                   FormatNumber(unitsPerMeter_));
        return;
    }
    // Bodies keep their placement and speed in body units.
    float ratio = unitsPerMeter_ / units;
    for (Rigidbody2D* b : bodies_) {
        b2Vec2 p = b->body_->GetPosition();
        b2Vec2 v = b->body_->GetLinearVelocity();
        b->body_->SetTransform({p.x * ratio, p.y * ratio}, b->body_->GetAngle());
        b->body_->SetLinearVelocity({v.x * ratio, v.y * ratio});
    }
    // Must come after the loop that rescales and before ApplyMass, whose inertia reads the new
    // value. Going from 100 to 50 gives ratio 2: a body at 3 m moves to 6 m and is still at 300
    // units.
    unitsPerMeter_ = units;
    for (Rigidbody2D* b : bodies_)
        b->ApplyMass();
    world_->SetGravity(ToB2(gravity_, unitsPerMeter_));
}

}  // namespace engine
