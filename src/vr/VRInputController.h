#pragma once
#include "platform/core/Component.h"

namespace rivora {

/// Turns the player's tilt (a phone) or the A and D keys (a desktop) into the VR ride's steering ratio.
class VRInputController : public rv::Behaviour<VRInputController> {
 public:
  /// Steering ratio, negative = left; −1..1 from the keys, the tilt unclamped (in g).
  static float ratioX;

  float directoinChangeAcc = 1.f;  ///< rate of the keyboard ratio, per second
  float minDeviceAngle = 0.05f;    ///< dead zone of the tilt, g
  /// Steer by the device's tilt (a phone's default) rather than by the keys.
  bool useTilt = false;

  void awake() override;
  void update() override;

  /// One frame of key steering: A held walks the ratio left, else D right, at `acc` per second; neither resets it
  /// to 0. The result is clamped to −1..1.
  static float keyRatio(float ratio, bool left, bool right, float acc, float dt);
  /// The tilt's ratio: 0 inside the dead zone, else the tilt itself.
  static float tiltRatio(float x, float deadZone);
};

}  // namespace rivora
