#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// The oil cans' pool: the scene's cans (each with the trigger tag "Oil"), placed by the rider every `setOilTime`
/// seconds far ahead and taken off once 1 unit behind it; a recycled can is switched off where it lies.
class VROilPool : public rv::Behaviour<VROilPool> {
 public:
  static VROilPool* instance;

  /// Every can; from the scene, or the pool object's children when the scene names none.
  std::vector<rv::GameObject*> oilList;
  std::vector<rv::GameObject*> usingList;
  std::vector<rv::GameObject*> useableList;
  /// State: placements asked for while no member was free (the pool's size capped the road).
  int missedPlacements = 0;

  void awake() override;
  void update() override;
  void onDestroy() override;

  void recycleAllOil();
  /// The first free can switched on at (x, y, z) relative to the pool's parent (a world point: the pool sits at
  /// the world origin); the can, or null when none is free.
  rv::GameObject* setOil(float x, float y, float z);
  void recycleOil(rv::GameObject* can);
  void setOriginPos(float deltaPosz);
};

}  // namespace rivora
