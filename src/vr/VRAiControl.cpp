/*
 * Keeps the road stocked with cars, working between the rider, the game settings and the car pool.
 * Each frame, update first answers a pending wave request, then walks the pool's cars on the road
 * and recycles those out of range, so a car just placed is checked in the same frame. It does
 * nothing without a rider and a game controller, during the crash or after the stop.
 */
#include "vr/VRAiControl.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRGameController.h"

namespace rivora {

VRAiControl* VRAiControl::instance = nullptr;

void VRAiControl::awake() { instance = this; }

void VRAiControl::onDestroy() {
  if (instance == this) instance = nullptr;
}

void VRAiControl::reset() {
  currentIndex = 0;
  hasSetCarCount = 0;
  hasSpawnCar.fill(false);
}

// The draw comes before the tests, so a call makes it whatever the answer. The cap follows from
// the stage: stage 0 gives min(1, 2) = 1, stage 2 gives min(3, 2) = 2.
bool VRAiControl::canSetCar() {
  const float r = engine().random().value();
  if (spawnAiCarRate.empty()) return false;
  const int cap = std::min(currentIndex + 1, 2);
  const int stage = std::clamp(currentIndex, 0, static_cast<int>(spawnAiCarRate.size()) - 1);
  return hasSetCarCount < cap && r <= spawnAiCarRate[static_cast<std::size_t>(stage)];
}

void VRAiControl::spawnWave() {
  VRCameraController* rider = VRCameraController::instance;
  const VRGameController* game = VRGameController::instance;
  if (!rider || !game) return;
  hasSetCarCount = 0;
  // With no rates the last index would be -1, and std::clamp needs an upper bound not below the
  // lower.
  const int last = std::max(static_cast<int>(spawnAiCarRate.size()) - 1, 0);
  currentIndex = std::clamp(game->currentRoadIndex, 0, last);

  // Where each lane's car goes: ahead or behind; lanes 0 and 1 always come towards the rider from ahead.
  enum class Place { None, Ahead, Behind };
  std::array<Place, 4> place{Place::None, Place::None, Place::None, Place::None};
  const float s = rider->currentSpeed, a = game->aiMoveSpeed;
  if (s >= a) {
    place = {Place::Ahead, Place::Ahead, Place::Ahead, Place::Ahead};
  } else if (rider->isCollideRightSide) {
    place = {Place::Ahead, Place::Ahead, Place::Behind, Place::None};
  } else if (rider->isCollidLeftSide) {
    place = {Place::Ahead, Place::Ahead, Place::Behind, Place::Behind};
  }
  const float riderZ = rider->transform().position().z;
  for (std::size_t lane = 0; lane < place.size(); ++lane) {
    if (place[lane] == Place::None) break;  // the lanes are tried in order; the rest are not tried
    if (canSetCar() && !hasSpawnCar[lane]) {
      const float z = place[lane] == Place::Ahead ? riderZ + frontSpawnPosz : riderZ - backSpawnPosz;
      const float yaw = lane < 2 ? 180.f : 0.f;
      if (VRAiPool::instance) VRAiPool::instance->setAiCar(aiPosx[lane], aiCarHeight, z, 0.f, yaw, 0.f);
      hasSpawnCar[lane] = true;
      ++hasSetCarCount;
    } else {
      hasSpawnCar[lane] = false;
    }
  }
  rider->canSpawnAiCar = false;
}

void VRAiControl::update() {
  VRCameraController* rider = VRCameraController::instance;
  const VRGameController* game = VRGameController::instance;
  if (!rider || !game || rider->hasStop || rider->isPlayCrashAnim) return;
  if (rider->canSpawnAiCar) spawnWave();

  VRAiPool* pool = VRAiPool::instance;
  if (!pool) return;
  const float riderZ = rider->transform().position().z;
  const bool slower = rider->currentSpeed < game->aiMoveSpeed;
  for (std::size_t i = 0; i < pool->usingList.size();) {
    rv::GameObject* car = pool->usingList[i];
    const float carZ = car->transform().position().z;
    // The extra unit spares a car just placed 200 ahead, since 200 > 201 fails.
    const bool gone = slower ? carZ > riderZ + frontSpawnPosz + 1.f : riderZ > carZ + carLength * 0.5f;
    // The index stays after a recycle, because the loop counts on the car leaving usingList and
    // the next one taking its place.
    if (gone)
      pool->recycleAiCar(car);
    else
      ++i;
  }
}

}  // namespace rivora
