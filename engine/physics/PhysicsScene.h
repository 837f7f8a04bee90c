#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

// Internal to engine/physics. One Bullet world per engine world: the registered colliders and bodies, the
// fixed step, transform syncing in both directions and the trigger pass.
class PhysicsScene : public Service {
public:
    PhysicsScene();
    ~PhysicsScene() override;

    // The world's scene, created and hooked into the fixed step on first use.
    static PhysicsScene& Of(World& world);

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void MarkDirty() { structureDirty_ = true; }

    // Takes gameplay's transform changes (and pending shape changes) into the simulation.
    void SyncTransforms();
    // One fixed step: pending exits, sync, simulate, write bodies back, trigger pass and its events.
    void Step();
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    void RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& out);
    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    void ApplyGravitySetting(Rigidbody& b);
    uint64_t steps() const { return steps_; }
    World* world() const { return world_; }

    // Maps a Bullet object (and compound child index) to its collider.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);

private:
    struct Pair {
        uint64_t key;
        Collider* a;  // the lower id
        Collider* b;
    };
    struct Notice {
        Ref<Collider> self;  // whose side hears of it
        Ref<Collider> other;
        bool enter;
    };

    void ResolveStructure();
    void RebuildBody(Rigidbody& b);
    void PlaceStandalone(Collider& c);
    Rigidbody* FindBody(Collider& c);
    void ApplyMoves();
    void WriteBack();
    void TriggerPass();
    void ResumePairs();
    void TestPair(Collider& trigger, Collider& other, const btCollisionObject* object,
                  const btTransform& pose);
    bool Overlap(const btCollisionObject* oa, const btCollisionShape* sa, const btTransform& ta,
                 const btCollisionObject* ob, const btCollisionShape* sb, const btTransform& tb);
    void RemovePairsOf(Collider& c);
    void Deliver(std::vector<Notice>& list);
    void Notify(Collider& self, Collider& other, bool enter);
    void CallHooks(GameObject& go, Collider& other, bool enter);
    static RaycastHit MakeHit(Collider& c, const Vector3& origin, const Vector3& dir, float distance,
                              const btVector3& normal);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    World* world_ = nullptr;
    std::vector<Collider*> colliders_;  // in registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> current_, next_;
    std::vector<Notice> notices_, pending_, delivering_;
    std::vector<Notice> returned_;  // exits owed to colliders back in the scene, settled by the next pass
    std::vector<const btCollisionObject*> candidates_;
    uint64_t steps_ = 0;
    uint32_t nextId_ = 1;
    bool structureDirty_ = false;
};

}  // namespace engine
