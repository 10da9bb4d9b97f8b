#pragma once

namespace rv {

/// Axes a body may not move along or turn about (bit flags). Position axes are world axes. Rotation axes are the
/// body's Euler angles (pitch about x, yaw about y, roll about the body's own z): a frozen angle holds the value it
/// had when it was frozen or last set through the Transform.
struct RigidbodyConstraints {
  static constexpr unsigned None = 0;
  static constexpr unsigned FreezePositionX = 1u << 1;
  static constexpr unsigned FreezePositionY = 1u << 2;
  static constexpr unsigned FreezePositionZ = 1u << 3;
  static constexpr unsigned FreezeRotationX = 1u << 4;
  static constexpr unsigned FreezeRotationY = 1u << 5;
  static constexpr unsigned FreezeRotationZ = 1u << 6;
  static constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
};

}  // namespace rv
