#pragma once

namespace rv {

/// The four inverse-kinematics goals of a rider's animation controller.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

inline constexpr int kAvatarIKGoalCount = 4;

}  // namespace rv
