#pragma once
#include "platform/core/Component.h"

namespace rv {
class Transform;
}

namespace rivora {

/// The garage's turntable, turning while the menu is in the garage. With a mouse and keyboard it turns steadily;
/// under touch input (the menu's touch mode) a finger's sideways drag spins it and the spin eases to rest.
class MotoShowPlatform : public rv::Behaviour<MotoShowPlatform> {
 public:
  /// Degrees per second of the steady turn.
  static constexpr float steadySpeed = 50.f;
  /// Below this spin (degrees per second) the turntable stops.
  static constexpr float restSpeed = 0.01f;

  MotoShowPlatform() = default;
  MotoShowPlatform(const MotoShowPlatform&) = default;

  rv::Transform* thisTransform = nullptr;
  /// Spin, degrees per second (0 at start).
  float rotateSpeed = 0.f;
  /// The last finger movement, screen px per frame.
  float deltaMove = 0.f;
  // --- from the scene ---
  /// Spin per pixel of finger movement, degrees per second per px.
  float speedKWithTouch = 2.f;
  /// How fast the spin eases to rest, 1/s.
  float speedReduceSpeed = 2.f;
  /// Touch input turns the table; off: the steady turn. Set from the menu's touch mode when the table wakes.
  bool touchInput = false;

  /// One frame of `dt` seconds, with the finger's horizontal movement `fingerDx` (px) when one touches.
  void turn(float dt, bool touching, float fingerDx);

  void awake() override;
  void update() override;
};

}  // namespace rivora
