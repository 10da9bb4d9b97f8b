#include "vr/VRCoinPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vr/VRCameraController.h"
#include "vr/VRPoolLists.h"

namespace rivora {

VRCoinPool* VRCoinPool::instance = nullptr;

void VRCoinPool::awake() {
  instance = this;
  if (coinList.empty())
    for (rv::Transform* c : transform().children()) coinList.push_back(&c->gameObject());
  // Filled when it wakes rather than at its start: the rider places its first can in its own start, which may
  // come first.
  recycleAllCoin();
}

void VRCoinPool::onDestroy() {
  if (instance == this) instance = nullptr;
}

void VRCoinPool::update() {
  const VRCameraController* rider = VRCameraController::instance;
  if (!rider) return;
  const float riderZ = rider->transform().position().z;
  // In list order; a recycled member leaves the list, so the next one takes its index.
  for (std::size_t i = 0; i < usingList.size();) {
    rv::GameObject* coin = usingList[i];
    if (riderZ > coin->transform().position().z + coinLenth)
      recycleCoin(coin);
    else
      ++i;
  }
}

void VRCoinPool::recycleAllCoin() { VRPoolLists::recycleAll(coinList, usingList, useableList); }

rv::GameObject* VRCoinPool::setCoin(float x, float y, float z) {
  rv::GameObject* coin = VRPoolLists::take(usingList, useableList);
  if (!coin) ++missedPlacements;
  if (coin) coin->transform().setLocalPosition({x, y, z});
  return coin;
}

void VRCoinPool::recycleCoin(rv::GameObject* coin) { VRPoolLists::put(coin, usingList, useableList); }

void VRCoinPool::setOriginPos(float deltaPosz) { VRPoolLists::shiftBack(usingList, deltaPosz); }

}  // namespace rivora
