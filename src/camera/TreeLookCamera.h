#pragma once
#include "platform/core/Component.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Turns a flat tree card about the vertical axis so that its face is towards the main camera.
class TreeLookCamera : public rv::Behaviour<TreeLookCamera> {
 public:
  /// After the cameras have moved (SmoothFollow 210, SmoothLookat 220).
  static constexpr int executionPriority = 230;

  TreeLookCamera() = default;
  TreeLookCamera(const TreeLookCamera&) = default;

  rv::Transform* mainCamera = nullptr;  ///< the object tagged "MainCamera", found when first enabled

  void start() override;
  void lateUpdate() override;
};

}  // namespace rivora
