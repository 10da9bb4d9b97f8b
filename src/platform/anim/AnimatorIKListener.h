#pragma once

namespace rv {

class AnimationController;

/// Implemented by a component beside an animation controller that places the controller's inverse-kinematics goals:
/// called every animation update, after the pose is blended and before the limbs are solved.
class AnimatorIKListener {
 public:
  virtual void onAnimatorIK(AnimationController& controller) = 0;

 protected:
  ~AnimatorIKListener() = default;
};

}  // namespace rv
