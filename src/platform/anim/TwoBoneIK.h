#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {

class Transform;

/// Analytic inverse kinematics for a limb of two bones (upper arm and forearm, thigh and shin).
///
/// `upper`, `lower` and `end` are the shoulder (hip), elbow (knee) and wrist (ankle) joints, each the parent of the
/// next. The solver turns `upper` and `lower` so that `end` lies at `target` (world, metres) when the limb can reach
/// it; a target beyond reach (or closer than the difference of the two bone lengths) is clamped, so the limb points
/// straight at it, fully stretched (or folded). The elbow or knee bends towards `hint` (a world direction). Position
/// weight 0 keeps the animated position, 1 reaches the target, between blends the target; rotation weight blends
/// `end`'s world rotation from the animated one to `targetRotation`. Bone lengths never change.
class TwoBoneIK {
 public:
  static void solve(Transform& upper, Transform& lower, Transform& end, const Vector3& target,
                    const Quaternion& targetRotation, float positionWeight, float rotationWeight, const Vector3& hint);
};

}  // namespace rv
