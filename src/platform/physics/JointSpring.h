#pragma once

namespace rv {

/// A wheel's suspension spring.
struct JointSpring {
  float spring = 35000.f;  ///< N/m
  float damper = 4500.f;   ///< N·s/m
  /// Where along the travel the spring starts to push: 0 is fully compressed, 1 fully extended.
  float targetPosition = 0.5f;
};

}  // namespace rv
