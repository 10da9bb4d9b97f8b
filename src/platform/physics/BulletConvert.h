#pragma once
// Conversions between our math types and Bullet's, for the physics sources only: Bullet stays out of the public
// headers. Both sides use the same quaternion convention (x, y, z, w; v' = q v q*), so values map one to one.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv::bullet {

/// `btCollisionObject::getUserIndex()` of our objects: a standalone collider's object points at the Collider, a
/// body's at the Rigidbody.
constexpr int STANDALONE_TAG = 1;
constexpr int BODY_TAG = 2;

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 toRv(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion toRv(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform pose(const Vector3& p, const Quaternion& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace rv::bullet
