#include "vr/VROilPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vr/VRCameraController.h"
#include "vr/VRPoolLists.h"

namespace rivora {

VROilPool* VROilPool::instance = nullptr;

void VROilPool::awake() {
  instance = this;
  if (oilList.empty())
    for (rv::Transform* c : transform().children()) oilList.push_back(&c->gameObject());
  // Filled when it wakes rather than at its start: the rider places its first can in its own start, which may
  // come first.
  recycleAllOil();
}

void VROilPool::onDestroy() {
  if (instance == this) instance = nullptr;
}

void VROilPool::update() {
  const VRCameraController* rider = VRCameraController::instance;
  if (!rider) return;
  const float riderZ = rider->transform().position().z;
  // In list order; a recycled member leaves the list, so the next one takes its index.
  for (std::size_t i = 0; i < usingList.size();) {
    rv::GameObject* can = usingList[i];
    if (riderZ > can->transform().position().z + 1.f)
      recycleOil(can);
    else
      ++i;
  }
}

void VROilPool::recycleAllOil() { VRPoolLists::recycleAll(oilList, usingList, useableList); }

rv::GameObject* VROilPool::setOil(float x, float y, float z) {
  rv::GameObject* can = VRPoolLists::take(usingList, useableList);
  if (!can) ++missedPlacements;
  if (can) can->transform().setLocalPosition({x, y, z});
  return can;
}

void VROilPool::recycleOil(rv::GameObject* can) { VRPoolLists::put(can, usingList, useableList); }

void VROilPool::setOriginPos(float deltaPosz) { VRPoolLists::shiftBack(usingList, deltaPosz); }

}  // namespace rivora
