/*
 * Keeps a Bullet world in step with the engine's colliders and bodies and reports trigger
 * crossings. Registration marks the structure dirty; SyncTransforms, run by the ray queries and
 * twice by Step, rebuilds what is dirty and copies changed transforms into Bullet. Step delivers
 * owed exits, syncs, applies requested moves, simulates one fixed step, writes body poses back and
 * runs the trigger pass. That pass compares the pairs overlapping now with those of the step
 * before, both sorted by key, to find enters and exits. Hooks may change colliders, so each notice
 * is checked again just before it is delivered.
 */
#include "engine/physics/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// What a Bullet object's user pointer is.
constexpr int kColliderKind = 1;
constexpr int kBodyKind = 2;

// Broadphase groups: triggers pair with nothing in Bullet (the trigger pass tests them itself) and rays skip
// them.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// Rays longer than this are cut: an endless ray still needs an end point.
constexpr float kLongestRay = 1e5f;
constexpr float kFriction = 0.6f;

// Shapes are built from absolute scale, so a change from 2 to -2 on an axis counts as no change
// and rebuilds nothing.
Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

// A Bullet pose has no scale, so the centre is scaled by TransformPoint: with a scale of 2, a
// centre at x = 1 lies 2 units from the object's origin. The shape itself gets its scale in
// CreateShape.
btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return bt::Pose(t.TransformPoint(c.center()), t.rotation());
}

btTransform BodyPose(const Rigidbody& b) {
    return bt::Pose(b.transform().position(), b.transform().rotation());
}

// The origins may differ by less than 1e-6 units, which squared is the 1e-12 used here. The dot
// product is taken without its sign because q and -q are the same rotation.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.f) < 1e-7f;
}

// The smaller id goes into the high half, so (5, 2) and (2, 5) give the same key. Sorting by key
// orders pairs by their older collider, then by the newer one.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // True asks the broadphase to go on with the next box.
        return true;
    }
};

// Records whether any contact point penetrates; touching is not overlapping.
struct OverlapResult : btManifoldResult {
    OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {
        m_closestPointDistanceThreshold = 0;
    }
    // Replaces the base version, which would store the point in a contact manifold; only a flag is
    // kept, so the test leaves no contacts behind. A depth of exactly 0 is a touch and does not
    // count.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth < 0) hit = true;
    }
    bool hit = false;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(int mask, bool all) : layerMask(mask), collectAll(all) {
        // The GJK cast is exact on round shapes (the default cast is off by millimetres on capsules).
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool Accepts(const Collider* c) const {
        if (!c || c->isTrigger()) return false;
        // The mask keeps the shift within 32 bits. Layer 2 gives bit value 4, which
        // DefaultRaycastLayers leaves out.
        int layer = c->gameObject().layer() & 31;
        return (layerMask & (1 << layer)) != 0;
    }
    // Called by Bullet for each candidate hit; the returned fraction is how far along the ray it
    // keeps looking. A nearest-hit query returns the new, smaller fraction to cut the ray there. A
    // query for all hits leaves it as it was, so colliders further away are still reported.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child index into m_triangleIndex. For a mesh it is
        // a real triangle index, which ColliderOf ignores because the object belongs to a single
        // collider.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = PhysicsScene::ColliderOf(r.m_collisionObject, child);
        // The unchanged fraction lets the ray pass through a refused collider and hit what lies
        // behind it.
        if (!Accepts(c)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        if (!collectAll) {
            m_closestHitFraction = r.m_hitFraction;
            best = {c, r.m_hitFraction, normal};
            return r.m_hitFraction;
        }
        // A collider may be hit at several places, such as two triangles of a mesh; its entry
        // keeps the smallest fraction. Hits at 0.6 and then 0.3 leave one entry with 0.3.
        for (auto& h : hits)
            if (h.collider == c) {
                if (r.m_hitFraction < h.fraction) h = {c, r.m_hitFraction, normal};
                return m_closestHitFraction;
            }
        hits.push_back({c, r.m_hitFraction, normal});
        return m_closestHitFraction;
    }

    struct Hit {
        Collider* collider = nullptr;
        btScalar fraction = 1;
        btVector3 normal{0, 0, 0};
    };
    int layerMask;
    bool collectAll;
    Hit best;
    std::vector<Hit> hits;
};

// Bullet's default pools hold 4096 contact manifolds and pair algorithms (4.4 MB, written through at
// creation); a scene here has a few touching pairs at a time. Pairs beyond the pools are allocated one by
// one, so a crowded scene still works.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())) {
    // Several contact points per step for boxes on planes and on other convex shapes: one point tips them
    // over.
    config_->setPlaneConvexMultipointIterations();
    config_->setConvexConvexMultipointIterations();
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Scenery never moves on its own; its boxes are refreshed when gameplay moves it.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
    // Normally empty: the world destroys every object before its services.
    for (Collider* c : colliders_) {
        if (c->objectInWorld_) dynamics_->removeCollisionObject(c->object_.get());
        c->objectInWorld_ = false;
        // Collider methods test scene_ before using it, so clearing it keeps a collider that
        // outlives the scene from calling into it.
        c->scene_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inWorld_) dynamics_->removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->scene_ = nullptr;
    }
}

PhysicsScene& PhysicsScene::Of(World& world) {
    PhysicsScene& s = world.GetService<PhysicsScene>();
    // The first call for a world binds the service to it and adds the step to the physics phase;
    // the test on world_ keeps later calls from adding a second step.
    if (!s.world_) {
        s.world_ = &world;
        world.AddPhase(Phase::Physics, PhaseRank::Default, [&s] { s.Step(); });
    }
    return s;
}

// The user index tells which type the user pointer may be cast to. A body's child index is looked
// up in children_, which RebuildBody fills in the same order as the compound shape. An unknown
// kind or an index out of range gives null.
Collider* PhysicsScene::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderKind) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyKind) {
        auto* b = static_cast<Rigidbody*>(o->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->children_.size()))
            return b->children_[childIndex];
    }
    return nullptr;
}

// ---- registration ----

void PhysicsScene::Add(Collider& c) {
    // Registration only lists the collider; its shape and Bullet object are made by the next
    // ResolveStructure. Each registration takes a new id, so a collider switched off and on counts
    // as newer than before and its pairs get new keys.
    if (c.scene_ == this) return;
    c.scene_ = this;
    c.id_ = nextId_++;
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    c.registeredStep_ = steps_;
    c.moved_ = false;
    // All bits set stands for no transform change seen yet, so the next sync looks at this
    // collider.
    c.seenChange_ = ~0ull;
    c.shapeDirty_ = true;
    c.body_ = nullptr;
    c.childIndex_ = -1;
    structureDirty_ = true;
}

void PhysicsScene::Remove(Collider& c) {
    if (c.scene_ != this) return;
    // Has to happen while the pairs still name this collider: the pairs hold plain pointers, so
    // none may remain once it is unregistered.
    RemovePairsOf(c);
    if (c.objectInWorld_) dynamics_->removeCollisionObject(c.object_.get());
    c.objectInWorld_ = false;
    // The body's compound shape still contains this collider's shape until the rebuild that this
    // mark brings about.
    if (c.body_) c.body_->compoundDirty_ = true;
    c.body_ = nullptr;
    c.childIndex_ = -1;
    // Erasing, rather than swapping with the last entry, keeps registration order, which also sets
    // the order of a body's children. Later entries move down by one: removing slot 1 of four
    // turns slots 2 and 3 into 1 and 2.
    colliders_.erase(colliders_.begin() + c.slot_);
    for (size_t i = static_cast<size_t>(c.slot_); i < colliders_.size(); ++i)
        colliders_[i]->slot_ = static_cast<int>(i);
    c.slot_ = -1;
    c.scene_ = nullptr;
    structureDirty_ = true;
}

void PhysicsScene::Add(Rigidbody& b) {
    if (b.scene_ == this) return;
    b.scene_ = this;
    b.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    // The Bullet body is made on first registration and kept when the Rigidbody is removed, so
    // adding it again reuses it. Velocities stored before it existed are handed over here.
    if (!b.body_) {
        // Bullet's world does not take in a rigid body without a shape, so a body with no
        // colliders uses this empty one.
        b.empty_ = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.empty_.get(), btVector3(1, 1, 1));
        info.m_friction = kFriction;
        info.m_restitution = 0;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserIndex(kBodyKind);
        b.body_->setUserPointer(&b);
        b.body_->setLinearVelocity(bt::To(b.velocity_));
        b.body_->setAngularVelocity(bt::To(b.angularVelocity_));
    }
    btTransform pose = BodyPose(b);
    b.body_->setWorldTransform(pose);
    b.body_->setInterpolationWorldTransform(pose);
    // Records the pose just copied, so the next sync does not take it for a move by gameplay. The
    // body enters the Bullet world later, in RebuildBody, which compoundDirty_ asks for.
    b.writtenChange_ = b.transform().changeCount();
    b.ApplyDamping();
    b.ApplyFactors();
    b.compoundDirty_ = true;
    structureDirty_ = true;
}

void PhysicsScene::Remove(Rigidbody& b) {
    if (b.scene_ != this) return;
    if (b.inWorld_) dynamics_->removeRigidBody(b.body_.get());
    b.inWorld_ = false;
    // The colliders stay registered. With the structure marked dirty, the next resolve looks for
    // another body further up for them, or makes them scenery.
    for (Collider* c : colliders_)
        if (c->body_ == &b) {
            c->body_ = nullptr;
            c->childIndex_ = -1;
            c->seenChange_ = ~0ull;
        }
    b.children_.clear();
    bodies_.erase(bodies_.begin() + b.slot_);
    for (size_t i = static_cast<size_t>(b.slot_); i < bodies_.size(); ++i)
        bodies_[i]->slot_ = static_cast<int>(i);
    b.slot_ = -1;
    b.scene_ = nullptr;
    b.compoundDirty_ = true;
    structureDirty_ = true;
}

// ---- structure ----

Rigidbody* PhysicsScene::FindBody(Collider& c) {
    // Walks up from the collider's own object to the nearest Rigidbody registered with this scene;
    // one that is not registered is passed over and the search goes on. A concave collider stops
    // at that body with no result and warns once.
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->scene_ == this) {
            if (c.convex()) return rb;
            if (!c.concaveWarned_) {
                c.concaveWarned_ = true;
                Log::Warning(c.typeName() + " on '" + c.gameObject().name() +
                             "' cannot move with a Rigidbody; it stays static scenery");
            }
            return nullptr;
        }
    }
    return nullptr;
}

void PhysicsScene::ResolveStructure() {
    // First settles each collider's body, shape and own Bullet object, then rebuilds the bodies
    // marked on the way. Bodies come last because a compound shape is put together from the
    // finished shapes of all its colliders.
    structureDirty_ = false;
    for (Collider* c : colliders_) {
        Vector3 scale = AbsScale(c->transform());
        if (scale != c->shapeScale_) c->shapeDirty_ = true;
        Rigidbody* body = FindBody(*c);
        // Both the body left behind and the one joined need a new compound shape.
        if (body != c->body_) {
            if (c->body_) c->body_->compoundDirty_ = true;
            if (body) body->compoundDirty_ = true;
            c->body_ = body;
        }
        // A trigger has its own Bullet object even when it belongs to a body, so it never becomes
        // part of the body's solid shape.
        bool standalone = c->isTrigger_ || !c->body_;
        if (c->shapeDirty_) {
            // The object leaves the world before its shape is replaced, because Bullet holds a
            // plain pointer to the shape and the assignment below destroys the old one. A compound
            // shape holds such a pointer too, hence the mark on the body.
            if (c->objectInWorld_) dynamics_->removeCollisionObject(c->object_.get());
            c->objectInWorld_ = false;
            c->shape_ = c->CreateShape(scale);
            c->shapeScale_ = scale;
            c->shapeDirty_ = false;
            if (c->body_) c->body_->compoundDirty_ = true;
        }
        if (standalone && c->shape_) {
            c->childIndex_ = -1;
            // Ones already in place are kept up to date by the transform sync.
            if (!c->objectInWorld_ || c->object_->getCollisionShape() != c->shape_.get()) PlaceStandalone(*c);
        } else if (c->objectInWorld_) {
            dynamics_->removeCollisionObject(c->object_.get());
            c->objectInWorld_ = false;
        }
    }
    for (Rigidbody* b : bodies_)
        if (b->compoundDirty_) RebuildBody(*b);
}

// Creates the collider's own Bullet object on first use, then gives it the current shape, flags
// and pose. The object is static even for a trigger on a moving body: SyncTransforms moves it, not
// the solver.
void PhysicsScene::PlaceStandalone(Collider& c) {
    if (!c.object_) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserIndex(kColliderKind);
        c.object_->setUserPointer(&c);
        c.object_->setFriction(kFriction);
    }
    btCollisionObject& o = *c.object_;
    if (o.getCollisionShape() != c.shape_.get() && c.objectInWorld_) {
        dynamics_->removeCollisionObject(&o);
        c.objectInWorld_ = false;
    }
    o.setCollisionShape(c.shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    btTransform pose = ColliderPose(c);
    o.setWorldTransform(pose);
    // The interpolation pose is set as well, so Bullet sees no motion between an old place and
    // this one.
    o.setInterpolationWorldTransform(pose);
    // Marks the transform as seen, so placing scenery does not count as gameplay moving it.
    c.seenChange_ = c.transform().changeCount();
    if (!c.objectInWorld_) {
        // A mask of 0 accepts no group, not even the default one that rays carry. Scenery accepts
        // only the dynamic group, so it pairs neither with other scenery nor with kinematic
        // bodies, while rays still reach it.
        if (c.isTrigger_)
            dynamics_->addCollisionObject(&o, kTriggerGroup, 0);
        else
            dynamics_->addCollisionObject(&o, kStaticGroup, kDynamicGroup);
        // Asleep, so the per-step box refresh skips it.
        o.forceActivationState(ISLAND_SLEEPING);
        c.objectInWorld_ = true;
    } else {
        dynamics_->updateSingleAabb(&o);
    }
}

void PhysicsScene::RebuildBody(Rigidbody& b) {
    b.compoundDirty_ = false;
    btRigidBody& rb = *b.body_;
    // Bullet sorts a body into its lists and collision groups when it is added, so the body is
    // taken out before its shape, mass and kinematic flag change, and added again at the end.
    if (b.inWorld_) dynamics_->removeRigidBody(&rb);
    b.inWorld_ = false;

    // Child poses are stored relative to the body: with the body at x = 10 and a collider at x =
    // 12, both unrotated, the child sits at x = 2.
    btTransform inverse = BodyPose(b).inverse();
    b.children_.clear();
    // Triggers are left out because they have objects of their own, and so are colliders whose
    // CreateShape gave nothing.
    for (Collider* c : colliders_)
        if (c->body_ == &b && !c->isTrigger_ && c->shape_) b.children_.push_back(c);
    std::unique_ptr<btCompoundShape> compound;
    if (!b.children_.empty()) {
        compound =
            std::make_unique<btCompoundShape>(b.children_.size() > 8, static_cast<int>(b.children_.size()));
        for (size_t i = 0; i < b.children_.size(); ++i) {
            Collider* c = b.children_[i];
            compound->addChildShape(inverse * ColliderPose(*c), c->shape_.get());
            c->childIndex_ = static_cast<int>(i);
            c->seenChange_ = c->transform().changeCount();
        }
    }
    // The body is pointed at its new shape before the assignment below destroys the old compound
    // shape.
    rb.setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : b.empty_.get());
    b.compound_ = std::move(compound);

    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.isKinematic_) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats zero mass as immovable: contacts and gravity do not push a kinematic body.
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // A single shape that sits exactly on the body's pose gives its own inertia. Other cases
        // ask the compound shape, which works from its bounding box. Without shapes each axis gets
        // a tenth of the mass: 2 gives 0.2, so the body can still be turned.
        if (b.compound_ && b.children_.size() == 1 &&
            NearlyEqual(b.compound_->getChildTransform(0), btTransform::getIdentity()))
            b.children_[0]->shape_->calculateLocalInertia(b.mass_, inertia);
        else if (b.compound_)
            b.compound_->calculateLocalInertia(b.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * b.mass_);
        rb.setMassProps(b.mass_, inertia);
    }
    rb.updateInertiaTensor();
    if (b.useGravity_)
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    // Continuous detection for bodies that move more than a quarter of their size in a step.
    if (b.compound_) {
        btVector3 lo, hi;
        b.compound_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        // The thinnest side decides, since that is where a fast body could pass through something.
        // With a smallest side of 1, the swept test starts above 0.25 units per step and uses a
        // sphere of radius 0.4.
        float smallest = std::min({size.x(), size.y(), size.z()});
        rb.setCcdMotionThreshold(smallest * 0.25f);
        rb.setCcdSweptSphereRadius(smallest * 0.4f);
    }

    if (b.isKinematic_)
        dynamics_->addRigidBody(&rb, kKinematicGroup,
                                btBroadphaseProxy::AllFilter ^ (kStaticGroup | kKinematicGroup));
    else
        dynamics_->addRigidBody(&rb, kDynamicGroup, btBroadphaseProxy::AllFilter ^ kTriggerGroup);
    b.inWorld_ = true;
    // Comes after adding, because Bullet may set the body's gravity itself when it takes the body
    // in.
    ApplyGravitySetting(b);
    // A kinematic body must not fall asleep, as gameplay may move it at any time. Once it is
    // dynamic again that state has to be forced off, because an ordinary activation leaves it in
    // place and the body would never rest.
    if (b.isKinematic_)
        rb.forceActivationState(DISABLE_DEACTIVATION);
    else if (rb.getActivationState() == DISABLE_DEACTIVATION || rb.getActivationState() == ISLAND_SLEEPING)
        rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
}

void PhysicsScene::ApplyGravitySetting(Rigidbody& b) {
    if (!b.body_) return;
    b.body_->setGravity(b.useGravity_ ? dynamics_->getGravity() : btVector3(0, 0, 0));
}

// ---- syncing ----

void PhysicsScene::SyncTransforms() {
    // Brings Bullet up to date with the transforms: structure first, then bodies, then colliders.
    // Change counters keep this cheap when nothing has moved, which matters because the ray
    // queries call it.
    if (structureDirty_) ResolveStructure();
    for (Rigidbody* b : bodies_) {
        Transform& t = b->transform();
        // WriteBack stores the counter after its own writes, so a difference means that something
        // else changed the transform. The body is then placed at the new pose and woken, so that
        // it reacts to its new surroundings.
        if (t.changeCount() == b->writtenChange_) continue;
        b->writtenChange_ = t.changeCount();
        btTransform pose = BodyPose(*b);
        b->body_->setWorldTransform(pose);
        b->body_->setInterpolationWorldTransform(pose);
        b->body_->activate(true);
        if (b->inWorld_) dynamics_->updateSingleAabb(b->body_.get());
    }
    bool resolve = false;
    for (Collider* c : colliders_) {
        Transform& t = c->transform();
        uint64_t change = t.changeCount();
        if (change == c->seenChange_) continue;
        c->seenChange_ = change;
        // A new scale needs a new shape, and a new parent may mean another body. Both are left to
        // one ResolveStructure after the loop, which can serve several colliders at once.
        if (AbsScale(t) != c->shapeScale_ || FindBody(*c) != c->body_) {
            c->shapeDirty_ |= AbsScale(t) != c->shapeScale_;
            resolve = true;
            continue;
        }
        if (c->objectInWorld_) {
            btTransform pose = ColliderPose(*c);
            c->object_->setWorldTransform(pose);
            c->object_->setInterpolationWorldTransform(pose);
            dynamics_->updateSingleAabb(c->object_.get());
            // Moves made before the first step after registration count as placement. A collider
            // registered at step count 10 and moved while the count is still 10 stays unmoved;
            // moved at 11, it takes part in trigger tests against other scenery.
            if (!c->body_ && steps_ > c->registeredStep_) c->moved_ = true;
        } else if (c->body_ && c->childIndex_ >= 0 && c->body_->compound_) {
            btTransform local = BodyPose(*c->body_).inverse() * ColliderPose(*c);
            // A collider carried along by its body keeps its local pose apart from rounding. The
            // tolerance skips the update then, and the compound shape changes only when the
            // collider moved relative to the body.
            if (!NearlyEqual(local, c->body_->compound_->getChildTransform(c->childIndex_)))
                c->body_->compound_->updateChildTransform(c->childIndex_, local, true);
        }
    }
    if (resolve) ResolveStructure();
}

void PhysicsScene::ApplyMoves() {
    for (Rigidbody* b : bodies_) {
        if (!b->hasMovePosition_ && !b->hasMoveRotation_) continue;
        btRigidBody& rb = *b->body_;
        // Starts from the present pose, so a request for only a position keeps the rotation, and
        // the other way round.
        btTransform pose = rb.getWorldTransform();
        if (b->hasMovePosition_) pose.setOrigin(bt::To(b->movePosition_));
        if (b->hasMoveRotation_) pose.setRotation(bt::To(b->moveRotation_));
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        rb.setWorldTransform(pose);
        // A kinematic body keeps its previous placement as the start of its sweep, so it pushes what it
        // meets.
        if (!b->isKinematic_) rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        // Makes WriteBack copy the pose even for a kinematic or sleeping body, which it would
        // otherwise skip.
        b->writeBackMove_ = true;
    }
}

// Copies simulated poses into the transforms. Kinematic bodies are led by their transforms, so
// they are written only after a requested move; sleeping bodies have not moved and are skipped.
void PhysicsScene::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        btRigidBody& rb = *b->body_;
        if (b->isKinematic_) {
            if (!b->writeBackMove_) continue;
        } else if (!rb.isActive() && !b->writeBackMove_) {
            continue;
        }
        b->writeBackMove_ = false;
        const btTransform& pose = rb.getWorldTransform();
        Transform& t = b->transform();
        t.SetPosition(bt::From(pose.getOrigin()));
        t.SetRotation(bt::From(pose.getRotation()));
        // Taken after both writes, so the next sync does not send the simulation's own result back
        // as a move and wake the body.
        b->writtenChange_ = t.changeCount();
    }
}

// ---- stepping ----

void PhysicsScene::Step() {
    // The swap leaves pending_ empty for the hooks run below: a collider disabled by one of them
    // adds its exits there for the next step, not to the list being walked.
    delivering_.swap(pending_);
    // An exit owed to a collider switched off and on again since the last step waits for this step's pass:
    // an overlap that never ended gives neither that exit nor a second enter.
    auto owedToReturned = [this](const Notice& n) {
        Collider* self = n.self.get();
        Collider* other = n.other.get();
        // Holds for an exit whose two colliders are both alive and registered now. RemovePairsOf
        // queued it when one of them was removed, so that one must have come back.
        return !n.enter && self && other && self->scene_ == this && other->scene_ == this;
    };
    returned_.clear();
    for (const Notice& n : delivering_)
        if (owedToReturned(n)) returned_.push_back(n);
    if (!returned_.empty()) std::erase_if(delivering_, owedToReturned);
    Deliver(delivering_);
    // Follows the hooks, which may have moved, added or removed things. It also precedes
    // ApplyMoves, so a requested move wins over a transform change made before the same step.
    SyncTransforms();
    ApplyMoves();
    // Zero substeps makes Bullet advance by exactly the time given, in one step, without gathering
    // leftover time between calls.
    dynamics_->stepSimulation(static_cast<btScalar>(Time::kFixedStep), 0,
                              static_cast<btScalar>(Time::kFixedStep));
    ++steps_;
    WriteBack();
    // The bodies have just moved their transforms. Triggers attached to them have separate
    // objects, which must follow before the overlaps are tested.
    SyncTransforms();
    // The trigger pass searches by the boxes stored in the broadphase, so those of moved bodies
    // are brought up to their poses after the step.
    dynamics_->updateAabbs();
    TriggerPass();
}

void PhysicsScene::TriggerPass() {
    next_.clear();
    CandidateCollector collector;
    collector.out = &candidates_;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& t = *colliders_[i];
        if (!t.isTrigger_ || !t.objectInWorld_) continue;
        const btBroadphaseProxy* proxy = t.object_->getBroadphaseHandle();
        candidates_.clear();
        // Searches by box alone and ignores the collision groups, which is how triggers find
        // objects they never pair with in Bullet.
        broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, collector);
        for (const btCollisionObject* o : candidates_) {
            if (o == t.object_.get()) continue;
            if (o->getUserIndex() == kColliderKind) {
                auto* c = static_cast<Collider*>(o->getUserPointer());
                // Two triggers are tested once, from the older one.
                if (c->isTrigger_ && c->id_ < t.id_) continue;
                TestPair(t, *c, o, o->getWorldTransform());
            } else if (o->getUserIndex() == kBodyKind) {
                auto* b = static_cast<Rigidbody*>(o->getUserPointer());
                // A trigger is not tested against the body it belongs to, and a body without a
                // compound shape has nothing to test.
                if (t.body_ == b || !b->compound_) continue;
                // The box found covers the whole body, so each child is tested on its own and
                // gives its own enter and exit.
                for (size_t k = 0; k < b->children_.size(); ++k)
                    TestPair(t, *b->children_[k], o,
                             o->getWorldTransform() * b->compound_->getChildTransform(static_cast<int>(k)));
            }
        }
    }
    // The two walks below and the search in ResumePairs rely on this order.
    std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    notices_.clear();
    if (!returned_.empty()) ResumePairs();
    // Exits first, then enters, each in pair order.
    size_t i = 0, j = 0;
    // Walks both sorted lists together. With keys 3, 5, 9 from the last step and 5, 9, 12 now,
    // this loop reports an exit for 3 and the next one an enter for 12. Each change gives two
    // notices, one for each side.
    while (i < current_.size()) {
        while (j < next_.size() && next_[j].key < current_[i].key)
            ++j;
        if (j >= next_.size() || next_[j].key != current_[i].key) {
            notices_.push_back({current_[i].a, current_[i].b, false});
            notices_.push_back({current_[i].b, current_[i].a, false});
        }
        ++i;
    }
    i = j = 0;
    while (j < next_.size()) {
        while (i < current_.size() && current_[i].key < next_[j].key)
            ++i;
        if (i >= current_.size() || current_[i].key != next_[j].key) {
            notices_.push_back({next_[j].a, next_[j].b, true});
            notices_.push_back({next_[j].b, next_[j].a, true});
        }
        ++j;
    }
    // Done before delivery because a hook may disable a collider, and RemovePairsOf must then find
    // the new pairs in current_ to queue their exits.
    current_.swap(next_);
    Deliver(notices_);
}

// Settles the exits held back by Step. It runs after next_ is sorted and before the lists are
// compared: a pair still overlapping is put into current_, so it shows up in both lists and gives
// no event. One that has ended gives its held exit now.
void PhysicsScene::ResumePairs() {
    bool resumed = false;
    for (Notice& r : returned_) {
        Collider* self = r.self.get();
        Collider* other = r.other.get();
        if (!self || !other || self->scene_ != this || other->scene_ != this) continue;
        // Uses the present ids, since the collider that came back was given a new one and the old
        // key would find nothing.
        uint64_t key = PairKey(self->id_, other->id_);
        auto it = std::lower_bound(next_.begin(), next_.end(), key,
                                   [](const Pair& p, uint64_t k) { return p.key < k; });
        if (it != next_.end() && it->key == key) {
            // Still inside: the pair carries on as if it had never been apart.
            if (std::none_of(current_.begin(), current_.end(),
                             [key](const Pair& p) { return p.key == key; })) {
                current_.push_back(*it);
                resumed = true;
            }
        } else {
            notices_.push_back(r);
        }
    }
    returned_.clear();
    // Resumed pairs were appended at the end, while the comparison needs current_ in key order.
    if (resumed)
        std::sort(current_.begin(), current_.end(),
                  [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsScene::TestPair(Collider& trigger, Collider& other, const btCollisionObject* object,
                            const btTransform& pose) {
    // Cheap tests go first. Colliders on one object or moving with one body never trigger each
    // other, however they overlap.
    if (&trigger.gameObject() == &other.gameObject()) return;
    if (trigger.body_ && trigger.body_ == other.body_) return;
    // Scenery against scenery: neither has a body and neither has been moved.
    if (!trigger.body_ && !trigger.moved_ && !other.body_ && !other.moved_) return;
    if (!Overlap(trigger.object_.get(), trigger.shape_.get(), trigger.object_->getWorldTransform(), object,
                 other.shape_.get(), pose))
        return;
    Pair p{PairKey(trigger.id_, other.id_), &trigger, &other};
    // The pair names the older collider first, matching its key: trigger 7 with collider 4 is
    // stored as 4, then 7.
    if (other.id_ < trigger.id_) std::swap(p.a, p.b);
    next_.push_back(p);
}

bool PhysicsScene::Overlap(const btCollisionObject* oa, const btCollisionShape* sa, const btTransform& ta,
                           const btCollisionObject* ob, const btCollisionShape* sb, const btTransform& tb) {
    btVector3 aMin, aMax, bMin, bMax;
    sa->getAabb(ta, aMin, aMax);
    sb->getAabb(tb, bMin, bMax);
    // The broadphase box may cover a whole body or be slightly enlarged, so the exact boxes are
    // compared before the costlier shape test.
    if (!TestAabbAgainstAabb2(aMin, aMax, bMin, bMax)) return false;
    btCollisionObjectWrapper wa(nullptr, sa, oa, ta, -1, -1);
    btCollisionObjectWrapper wb(nullptr, sb, ob, tb, -1, -1);
    // The closest-point kind of algorithm works without a contact manifold, so none is passed. It
    // comes from the dispatcher's memory, which is why it is destroyed by hand and given back
    // below and not deleted.
    btCollisionAlgorithm* algorithm =
        dispatcher_->findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    OverlapResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, dynamics_->getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    dispatcher_->freeCollisionAlgorithm(algorithm);
    return result.hit;
}

// Only the other side is owed an exit. It waits in pending_ for the next step, so no hook runs in
// the middle of a removal. The remaining pairs are moved forward in their old order, which leaves
// current_ sorted.
void PhysicsScene::RemovePairsOf(Collider& c) {
    size_t kept = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        Pair& p = current_[i];
        if (p.a == &c || p.b == &c) {
            Collider* other = p.a == &c ? p.b : p.a;
            pending_.push_back({other, &c, false});
        } else {
            current_[kept++] = p;
        }
    }
    current_.resize(kept);
}

// ---- events ----

void PhysicsScene::Deliver(std::vector<Notice>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The colliders are looked up anew for each entry, because the hook of an earlier one may
        // have destroyed or disabled them. Only the receiving side must still be registered, so an
        // exit caused by disabling the other collider gets through.
        Collider* self = list[i].self.get();
        Collider* other = list[i].other.get();
        // A collider destroyed since gives no events; a disabled one hears nothing more itself.
        if (!self || !other || self->scene_ != this) continue;
        Notify(*self, *other, list[i].enter);
    }
    list.clear();
}

void PhysicsScene::Notify(Collider& self, Collider& other, bool enter) {
    auto otherLife = other.life();
    // Taken before the first hook runs, since a hook may disable this collider, which clears
    // body_, or destroy the body.
    Ref<Rigidbody> body(self.body_);
    GameObject& own = self.gameObject();
    CallHooks(own, other, enter);
    if (!otherLife->ptr) return;
    // When the body sits on the collider's own object its components have been called already, so
    // a second round would repeat the event.
    if (Rigidbody* rb = body.get(); rb && &rb->gameObject() != &own)
        CallHooks(rb->gameObject(), other, enter);
}

void PhysicsScene::CallHooks(GameObject& go, Collider& other, bool enter) {
    auto goLife = go.life();
    auto otherLife = other.life();
    // Hooks may add or destroy components: the list is read by index and liveness is checked after each call.
    for (size_t i = 0; i < go.components().size(); ++i) {
        if (!goLife->ptr || !otherLife->ptr || !go.activeInHierarchy()) return;
        Component* c = go.components()[i].get();
        // Tested at each turn, so a component disabled by an earlier hook in the same round is
        // skipped.
        if (!c->alive() || !c->enabled()) continue;
        if (enter)
            world_->SafeCall(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
        else
            world_->SafeCall(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
    }
}

// ---- queries ----

RaycastHit PhysicsScene::MakeHit(Collider& c, const Vector3& origin, const Vector3& dir, float distance,
                                 const btVector3& normal) {
    RaycastHit hit;
    hit.collider = &c;
    hit.rigidbody = c.body_;
    // Falls back to the collider's transform for scenery, so it is set for each hit.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c.transform();
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = Vec3::Normalized(bt::From(normal));
    return hit;
}

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // Cleared first, so a miss leaves no values from an earlier query.
    hit = RaycastHit{};
    Vector3 dir = Vec3::Normalized(ray.direction);
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!(maxDistance > 0) || dir == Vec3::zero) return false;
    float length = std::min(maxDistance, kLongestRay);
    SyncTransforms();
    RayCallback cb(layerMask, false);
    dynamics_->rayTest(bt::To(ray.origin), bt::To(ray.origin + dir * length), cb);
    if (!cb.best.collider) return false;
    // Fractions run along the cut ray: with a length of 10, a fraction of 0.25 is a distance of
    // 2.5. As the direction was normalized, this holds however long the given one was.
    hit = MakeHit(*cb.best.collider, ray.origin, dir, cb.best.fraction * length, cb.best.normal);
    return true;
}

void PhysicsScene::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                              std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 dir = Vec3::Normalized(ray.direction);
    if (!(maxDistance > 0) || dir == Vec3::zero) return;
    float length = std::min(maxDistance, kLongestRay);
    SyncTransforms();
    RayCallback cb(layerMask, true);
    dynamics_->rayTest(bt::To(ray.origin), bt::To(ray.origin + dir * length), cb);
    // Bullet reports hits in no useful order, so they are sorted here; equal fractions keep the
    // order in which they were reported.
    std::stable_sort(
        cb.hits.begin(), cb.hits.end(),
        [](const RayCallback::Hit& a, const RayCallback::Hit& b) { return a.fraction < b.fraction; });
    out.reserve(cb.hits.size());
    for (auto& h : cb.hits)
        out.push_back(MakeHit(*h.collider, ray.origin, dir, h.fraction * length, h.normal));
}

Vector3 PhysicsScene::gravity() const {
    return bt::From(dynamics_->getGravity());
}

void PhysicsScene::SetGravity(const Vector3& g) {
    dynamics_->setGravity(bt::To(g));
    // Bullet passes new gravity on only to active bodies in its world, so sleeping bodies and
    // those not yet added are set here. Waking them lets a resting body respond, for example when
    // gravity turns sideways.
    for (Rigidbody* b : bodies_) {
        ApplyGravitySetting(*b);
        if (b->inWorld_) b->body_->activate(true);
    }
}

}  // namespace engine
