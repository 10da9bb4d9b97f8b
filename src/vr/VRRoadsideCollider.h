#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class Transform;
}

namespace rivora {

/// One roadside barrier of the VR ride ("LeftSide" or "RightSide"): a trigger volume that slides along with the
/// rider, keeping its own x and y, so that two short boxes guard an endless road.
class VRRoadsideCollider : public rv::Behaviour<VRRoadsideCollider> {
 public:
  rv::Transform* thisTransform = nullptr;
  rv::Transform* playerMoto = nullptr;  ///< the rider's transform, from the scene
  rv::Vector3 originPos;                ///< position at start

  void start() override;
  void update() override;

  void setOriginPos(float deltaPosz);
  void reset();
};

}  // namespace rivora
