#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// The traffic's pool: the cars of the scene (each with a `VRAiMoveControl` and the trigger tag "AICar"), put on
/// the road by the spawner and taken off when behind. Nothing is created during the ride: the pool's size caps the
/// cars on the road, and a placement with no free car does nothing.
class VRAiPool : public rv::Behaviour<VRAiPool> {
 public:
  static VRAiPool* instance;

  /// Every car; from the scene, or the pool object's children when the scene names none.
  std::vector<rv::GameObject*> carList;
  std::vector<rv::GameObject*> usingList;    ///< cars on the road, oldest first
  std::vector<rv::GameObject*> useableList;  ///< cars free to place, next first
  /// State: placements asked for while no member was free (the pool's size capped the road).
  int missedPlacements = 0;

  void awake() override;
  void onDestroy() override;

  /// Every car off the road and free again, in list order.
  void recycleAllCar();
  /// The first free car switched on at a world position with world Euler angles (degrees); the car placed, or null
  /// when none is free.
  rv::GameObject* setAiCar(float x, float y, float z, float ex, float ey, float ez);
  void recycleAiCar(rv::GameObject* car);
  /// The floating origin: every car on the road moves back by `deltaPosz` along world forward.
  void setOriginPos(float deltaPosz);
};

}  // namespace rivora
