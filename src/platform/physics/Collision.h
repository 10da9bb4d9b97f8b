#pragma once
#include <span>

#include "platform/core/Vector3.h"

namespace rv {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact, as one side of it sees it.
struct ContactPoint {
  Vector3 point;           ///< world position, m, midway between the two surfaces
  Vector3 normal;          ///< unit, pointing from the other collider towards this one
  float separation = 0.f;  ///< m; negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// A contact between two colliders, as one side sees it; passed to `onCollisionEnter` and `onCollisionExit`.
/// The contact points live in the physics world's buffers: they are valid only during the callback.
struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Rigidbody* rigidbody = nullptr;    ///< the other collider's body; null when it is static
  Collider* thisCollider = nullptr;  ///< this side's collider
  /// m/s: the other side's velocity minus this side's, both taken before the step resolved the contact (so a
  /// body falling onto the ground sees the ground coming up at it).
  Vector3 relativeVelocity;
  Vector3 impulse;                         ///< N·s: the contact impulse the step applied to this side
  std::span<const ContactPoint> contacts;  ///< empty on exit
};

}  // namespace rv
