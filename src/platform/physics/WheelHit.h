#pragma once
#include "platform/core/Vector3.h"

namespace rv {

class Collider;

/// Where a wheel touches the ground this step and what the tyre does there.
struct WheelHit {
  Vector3 point;                 ///< world contact point, m
  Vector3 normal;                ///< unit ground normal
  Vector3 forwardDir;            ///< unit rolling direction, in the ground plane
  Vector3 sidewaysDir;           ///< unit direction to the wheel's right, in the ground plane
  float force = 0.f;             ///< N: the suspension load on the tyre (spring, damper and bump stop)
  float forwardSlip = 0.f;       ///< slip ratio: positive while the tyre spins faster than the ground passes
  float sidewaysSlip = 0.f;      ///< slip angle, rad: positive while the contact slides to the wheel's right
  Collider* collider = nullptr;  ///< the ground's collider
};

}  // namespace rv
