#pragma once
#include "platform/core/Component.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Spins a coin about its vertical axis (local Euler angles), whether or not the rider has stopped.
class VRCoinRotate : public rv::Behaviour<VRCoinRotate> {
 public:
  float rotateSpeed = 200.f;  ///< degrees per second
  rv::Transform* thisTransform = nullptr;

  void start() override;
  void update() override;
};

}  // namespace rivora
