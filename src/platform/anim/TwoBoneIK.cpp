#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace rv {

namespace {

// Keeps a fully stretched limb a hair short of straight, where the bend direction is lost.
constexpr float kStraightSlack = 1e-4f;  // m

// Turns a bone in the world by the shortest rotation taking direction `from` to `to`.
void turn(Transform& bone, const Vector3& from, const Vector3& to) {
  if (from.sqrMagnitude() < 1e-12f || to.sqrMagnitude() < 1e-12f) return;
  bone.setRotation((Quaternion::fromToRotation(from, to) * bone.rotation()).normalized());
}

}  // namespace

void TwoBoneIK::solve(Transform& upper, Transform& lower, Transform& end, const Vector3& target,
                      const Quaternion& targetRotation, float positionWeight, float rotationWeight,
                      const Vector3& hint) {
  const float wPos = std::clamp(positionWeight, 0.f, 1.f), wRot = std::clamp(rotationWeight, 0.f, 1.f);
  const Quaternion animatedEnd = end.rotation();
  if (wPos > 0.f) {
    const Vector3 a = upper.position(), b = lower.position(), c = end.position();
    const float l1 = Vector3::distance(a, b), l2 = Vector3::distance(b, c);
    const Vector3 goal = Vector3::lerp(c, target, wPos);
    Vector3 toGoal = goal - a;
    float d = toGoal.magnitude();
    if (l1 > 1e-6f && l2 > 1e-6f && d > 1e-6f) {
      const Vector3 dir = toGoal / d;
      d = std::clamp(d, std::fabs(l1 - l2) + kStraightSlack, l1 + l2 - kStraightSlack);
      // The bend plane holds the limb's direction and the hint; the current elbow serves when the hint is along
      // the limb.
      Vector3 side = Vector3::projectOnPlane(hint, dir);
      if (side.sqrMagnitude() < 1e-8f) side = Vector3::projectOnPlane(b - a, dir);
      if (side.sqrMagnitude() < 1e-8f) side = Vector3::projectOnPlane(Vector3::up(), dir);
      side = side.normalized();
      // Law of cosines: the angle at the shoulder between the limb's direction and the upper bone.
      const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2.f * l1 * d), -1.f, 1.f);
      const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
      const Vector3 elbow = a + dir * (cosA * l1) + side * (sinA * l1);
      turn(upper, b - a, elbow - a);
      const Vector3 reached = a + dir * d;
      turn(lower, end.position() - lower.position(), reached - lower.position());
    }
  }
  if (wRot > 0.f) end.setRotation(Quaternion::slerp(animatedEnd, targetRotation, wRot));
}

}  // namespace rv
