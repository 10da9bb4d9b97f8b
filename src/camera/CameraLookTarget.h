#pragma once
#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Keeps a bike's look point ("cameraLookTarget") straight above the bike's root, whatever the bike's lean or
/// pitch, so that the chase camera does not sway with the rider.
class CameraLookTarget : public rv::Behaviour<CameraLookTarget> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::CameraLookTarget;

  CameraLookTarget() = default;
  CameraLookTarget(const CameraLookTarget&) = default;

  float cameraLookHeight = 0.f;  ///< metres above the parent's origin, along world up
  rv::Transform* myTransform = nullptr;

  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  void follow();
};

}  // namespace rivora
