#pragma once
#include "platform/core/Component.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Turns the VR ride's sky about the world vertical axis, 1 degree per second, so that the clouds drift.
class VRSkyRotate : public rv::Behaviour<VRSkyRotate> {
 public:
  rv::Transform* thisTransform = nullptr;

  void start() override;
  void update() override;
};

}  // namespace rivora
