#include "vr/VRAiPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "vr/VRPoolLists.h"

namespace rivora {

VRAiPool* VRAiPool::instance = nullptr;

void VRAiPool::awake() {
  instance = this;
  if (carList.empty())
    for (rv::Transform* c : transform().children()) carList.push_back(&c->gameObject());
  // Filled when it wakes rather than at its start: the rider places its first can in its own start, which may
  // come first.
  recycleAllCar();
}

void VRAiPool::onDestroy() {
  if (instance == this) instance = nullptr;
}

void VRAiPool::recycleAllCar() { VRPoolLists::recycleAll(carList, usingList, useableList); }

rv::GameObject* VRAiPool::setAiCar(float x, float y, float z, float ex, float ey, float ez) {
  rv::GameObject* car = VRPoolLists::take(usingList, useableList);
  if (!car) ++missedPlacements;
  if (car) car->transform().setPositionAndRotation({x, y, z}, rv::Quaternion::euler(ex, ey, ez));
  return car;
}

void VRAiPool::recycleAiCar(rv::GameObject* car) { VRPoolLists::put(car, usingList, useableList); }

void VRAiPool::setOriginPos(float deltaPosz) { VRPoolLists::shiftBack(usingList, deltaPosz); }

}  // namespace rivora
