#pragma once
#include "platform/core/Component.h"

namespace rv {
class Transform;
}

namespace rivora {

/// One traffic car of the VR ride: drives along its own forward axis, oncoming (turned 180°) or with the rider,
/// every frame until the rider has stopped; it keeps driving through the crash animation.
class VRAiMoveControl : public rv::Behaviour<VRAiMoveControl> {
 public:
  float moveSpeed = 15.f;  ///< units per second, `VRGameController.aiMoveSpeed` at start
  rv::Transform* thisTransform = nullptr;

  void start() override;
  void update() override;
};

}  // namespace rivora
