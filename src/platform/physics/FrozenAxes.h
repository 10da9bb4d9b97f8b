#pragma once
// For the physics sources only, like BulletConvert.h: Bullet's types are in the interface.
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace rv {

/// What a body's frozen axes (bits of `RigidbodyConstraints`) mean to Bullet. Position axes and yaw are world axes,
/// which Bullet's linear and angular factors hold. Pitch and roll turn with the body: the solver gets no inertia
/// about them, their spin is taken off around each step, and after it the pose goes back to the held angles.
class FrozenAxes {
 public:
  explicit FrozenAxes(unsigned constraints) : c_(constraints) {}

  bool has(unsigned bit) const { return (c_ & bit) != 0; }
  bool anyRotation() const { return (c_ & RigidbodyConstraints::FreezeRotation) != 0; }
  /// 0 on a frozen world axis, 1 on a free one.
  btVector3 linearFactor() const;
  btVector3 angularFactor() const;
  /// The principal moments (kg·m², body axes) handed to the solver: none about a frozen pitch or roll.
  Vector3 solverInertia(Vector3 inertia) const;
  /// Takes the body's spin about its frozen axes off its angular velocity.
  void removeSpin(btRigidBody& body) const;
  /// `q` with its frozen Euler angles back at `held` (degrees), the others as they are.
  Quaternion relevel(const Quaternion& q, const Vector3& held) const;

 private:
  unsigned c_;
};

}  // namespace rv
