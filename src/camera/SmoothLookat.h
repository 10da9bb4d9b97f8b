#pragma once
#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Turns the main camera towards the look point above the player's bike and, while the race runs, rolls it against
/// the player's steering (steering full right rolls the view `maxAngleZ` degrees to the left). Works with
/// `SmoothFollow` on the same camera, which places it. Angles in degrees, rates per second.
class SmoothLookat : public rv::Behaviour<SmoothLookat> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::SmoothLookat;

  SmoothLookat() = default;
  SmoothLookat(const SmoothLookat&) = default;

  // --- scene values ---
  rv::Transform* target = nullptr;       ///< the look point ("cameraLookTarget" of the player's bike)
  rv::Transform* cameraChild = nullptr;  ///< a child of the camera, aimed in the unsmoothed mode
  bool smooth = true;
  float damping = 6.f;        ///< turn rate towards the look point, 1/s
  float maxAngleZ = 20.f;     ///< largest roll
  float rotationSpeed = 0.f;  ///< roll smoothing rate, 1/s

  // --- state ---
  float wantedAngleZ = 0.f;
  float currentAngleZ = 0.f;
  rv::Vector3 cameraAngle;
  rv::Transform* myTransform = nullptr;
  rv::Quaternion wantedRotation;

  /// Looks at the child "cameraLookTarget" of the player's bike from now on (the bike's root when it has none).
  void init();
  /// Turns the camera straight at the look point.
  void reset();

  void awake() override;
  void lateUpdate() override;
};

}  // namespace rivora
