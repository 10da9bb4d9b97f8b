#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// The coins' pool: the scene's coins (each with a `VRCoinRotate` and the trigger tag "Coin"), placed by the rider
/// every `setCoinDis` units and taken off once `coinLenth` units behind it. A coin picked up stays where it is until
/// then; a recycled coin is switched off where it lies and the next placement moves it.
class VRCoinPool : public rv::Behaviour<VRCoinPool> {
 public:
  static VRCoinPool* instance;

  /// Every coin; from the scene, or the pool object's children when the scene names none.
  std::vector<rv::GameObject*> coinList;
  std::vector<rv::GameObject*> usingList;
  std::vector<rv::GameObject*> useableList;
  /// State: placements asked for while no member was free (the pool's size capped the road).
  int missedPlacements = 0;
  float coinLenth = 30.f;  ///< how far behind the rider a coin stays on the road, units

  void awake() override;
  void update() override;
  void onDestroy() override;

  void recycleAllCoin();
  /// The first free coin switched on at (x, y, z) relative to the pool's parent (a world point: the pool sits at
  /// the world origin); the coin, or null when none is free.
  rv::GameObject* setCoin(float x, float y, float z);
  void recycleCoin(rv::GameObject* coin);
  void setOriginPos(float deltaPosz);
};

}  // namespace rivora
