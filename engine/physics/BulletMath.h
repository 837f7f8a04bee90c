/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's, component by
 * component; a pose carries no scale.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Math.h"

// Internal to engine/physics: conversions between our maths and Bullet's.
namespace engine::bt {

inline btVector3 To(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 From(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion To(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// The engine's constructor takes w first while Bullet's takes it last, so the order differs
// between the two directions.
inline Quaternion From(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(To(q), To(p));
}

}  // namespace engine::bt
