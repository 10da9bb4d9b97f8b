#include "platform/physics/FrozenAxes.h"

namespace rv {

btVector3 FrozenAxes::linearFactor() const {
  return btVector3(has(RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                   has(RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                   has(RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f);
}

btVector3 FrozenAxes::angularFactor() const {
  // Yaw turns about the world's up, which Bullet's world-axis factor can hold.
  const bool allRotation = (c_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
  return allRotation ? btVector3(0, 0, 0) : btVector3(1, has(RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f, 1);
}

Vector3 FrozenAxes::solverInertia(Vector3 inertia) const {
  // A frozen pitch or roll gets no angular response about the body's own axis from the solver.
  if (has(RigidbodyConstraints::FreezeRotationX)) inertia.x = 0.f;
  if (has(RigidbodyConstraints::FreezeRotationZ)) inertia.z = 0.f;
  return inertia;
}

void FrozenAxes::removeSpin(btRigidBody& body) const {
  const unsigned c = c_ & RigidbodyConstraints::FreezeRotation;
  if (c == 0) return;
  const btMatrix3x3& basis = body.getCenterOfMassTransform().getBasis();
  const btVector3 forward = basis.getColumn(2);
  btVector3 axes[3];
  int n = 0;
  if (has(RigidbodyConstraints::FreezeRotationY)) axes[n++] = btVector3(0, 1, 0);
  if (has(RigidbodyConstraints::FreezeRotationX)) {
    btVector3 pitch = btVector3(0, 1, 0).cross(forward);  // the yawed x axis, about which pitch turns
    axes[n++] = pitch.length2() > 1e-8f ? pitch.normalized() : basis.getColumn(0);
  }
  if (has(RigidbodyConstraints::FreezeRotationZ)) axes[n++] = forward;
  // The frozen axes need not be perpendicular (yaw and roll, when pitched): take the spin off their span.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < i; ++j) axes[i] -= axes[j] * axes[j].dot(axes[i]);
    const float len = axes[i].length();
    axes[i] = len > 1e-6f ? axes[i] / len : btVector3(0, 0, 0);
  }
  btVector3 w = body.getAngularVelocity();
  for (int i = 0; i < n; ++i) w -= axes[i] * axes[i].dot(w);
  body.setAngularVelocity(w);
}

Quaternion FrozenAxes::relevel(const Quaternion& q, const Vector3& held) const {
  Vector3 e = q.eulerAngles();
  if (has(RigidbodyConstraints::FreezeRotationX)) e.x = held.x;
  if (has(RigidbodyConstraints::FreezeRotationY)) e.y = held.y;
  if (has(RigidbodyConstraints::FreezeRotationZ)) e.z = held.z;
  return Quaternion::euler(e);
}

}  // namespace rv
