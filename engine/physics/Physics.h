#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The body's transform when the collider moves with one, else the collider's.
    Transform* transform = nullptr;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
};

// Queries and settings of the current world's physics. Rays never hit triggers or disabled colliders; a layer
// mask keeps colliders whose object's layer bit is set.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // The nearest hit within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    // One hit per collider (its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // Applies transform changes made by gameplay to the simulation now (queries and steps do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
