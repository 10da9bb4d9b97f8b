#pragma once
#include "platform/core/Vector3.h"

namespace rv {

class Collider;
class GameObject;
class Rigidbody;

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// One ray hit.
struct RaycastHit {
  Vector3 point;                     ///< world position of the hit, m
  Vector3 normal;                    ///< unit surface normal at the hit, facing the ray's origin
  float distance = 0.f;              ///< m from the ray's origin along its direction
  Collider* collider = nullptr;      ///< the collider hit
  GameObject* gameObject = nullptr;  ///< the collider's object
  Rigidbody* rigidbody = nullptr;    ///< the body the collider belongs to; null for a static collider
  int triangleIndex = -1;            ///< the triangle of a mesh collider, −1 for other shapes
};

}  // namespace rv
