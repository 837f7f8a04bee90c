/*
 * Forwards static calls to the physics scene of the current world and keeps no state of its own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
// Looked up on each call, so a change of the current world takes effect at the next one.
PhysicsScene& Scene() {
    return PhysicsScene::Of(World::Current());
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Scene().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Scene().Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    // The scene fills a list passed by reference; no hits, or a zero direction, give an empty one.
    std::vector<RaycastHit> out;
    Scene().RaycastAll(ray, maxDistance, layerMask, out);
    return out;
}

Vector3 Physics::gravity() {
    return Scene().gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    Scene().SetGravity(gravity);
}

void Physics::SyncTransforms() {
    Scene().SyncTransforms();
}

}  // namespace engine
