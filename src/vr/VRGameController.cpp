/*
 * Coordinates the whole ride by calling the other parts through their static instance pointers,
 * skipping those that are null. awake finds the barriers and start finds the rig; update then
 * watches the rig's z for the origin shift and the back key for leaving.
 */
#include "vr/VRGameController.h"

#include "core/GlobalData.h"
#include "loading/VRLoading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "vr/VRAiControl.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRCoinPool.h"
#include "vr/VROilPool.h"
#include "vr/VRRoadManager.h"
#include "vr/VRRoadsideCollider.h"

namespace rivora {

VRGameController* VRGameController::instance = nullptr;

namespace {
VRRoadsideCollider* barrier(rv::Transform* side) {
  return side ? side->gameObject().getComponent<VRRoadsideCollider>() : nullptr;
}
}  // namespace

void VRGameController::awake() {
  instance = this;
  for (std::size_t i = 0; i < roadSide.size(); ++i) {
    // A barrier that is already set or has no path is skipped. One whose path is not found is
    // logged and stays null, which barrier() accepts.
    if (roadSide[i] || roadSidePaths[i].empty()) continue;
    if (rv::GameObject* o = engine().find(roadSidePaths[i]))
      roadSide[i] = &o->transform();
    else
      rv::Log::error("VRGameController: roadSide: no scene object \"", roadSidePaths[i], "\"");
  }
}

void VRGameController::onDestroy() {
  // Another controller may have taken over instance by now, and its pointer must survive.
  if (instance == this) instance = nullptr;
}

void VRGameController::start() {
  if (VRCameraController::instance) moto = &VRCameraController::instance->transform();
  currentScore = 0.f;
}

void VRGameController::update() {
  if (moto && moto->position().z >= maxPosz) shiftOrigin();
  if (engine().hasInput() && engine().input().backPressed()) leaveToMenu();
}

void VRGameController::shiftOrigin() {
  // The parts are all given the same maxPosz, so the distances between them are kept. Subtracting
  // it also keeps the overshoot: a rig at 10003 goes to 3, not 0.
  if (VRCameraController::instance) VRCameraController::instance->setOriginPos(maxPosz);
  for (rv::Transform* side : roadSide)
    if (VRRoadsideCollider* b = barrier(side)) b->setOriginPos(maxPosz);
  if (VRCoinPool::instance) VRCoinPool::instance->setOriginPos(maxPosz);
  if (VRRoadManager::instance) VRRoadManager::instance->setOriginPos(maxPosz);
  if (VRAiPool::instance) VRAiPool::instance->setOriginPos(maxPosz);
  if (VROilPool::instance) VROilPool::instance->setOriginPos(maxPosz);
  ++currentRoadIndex;
  // With the defaults, the first shift sets the spacing to 15 and the second to 10. The third
  // gives index 3, past the list, so 10 stays.
  if (VRCameraController* rig = VRCameraController::instance;
      rig && currentRoadIndex >= 0 && currentRoadIndex < static_cast<int>(rig->spawnAiDisDiffStage.size()))
    rig->spawnAiDis = rig->spawnAiDisDiffStage[static_cast<std::size_t>(currentRoadIndex)];
}

void VRGameController::leaveToMenu() {
  GlobalData::isVrBack = true;
  VRLoading::loadLevel(engine(), menuSceneName);
}

void VRGameController::reset() {
  // The stage is zeroed first, so that the resets below already find stage 0.
  currentRoadIndex = 0;
  currentScore = 0.f;
  if (VRAiControl::instance) VRAiControl::instance->reset();
  if (VRAiPool::instance) VRAiPool::instance->recycleAllCar();
  if (VRCameraController::instance) VRCameraController::instance->reset();
  if (VRRoadManager::instance) VRRoadManager::instance->reset();
  for (rv::Transform* side : roadSide)
    if (VRRoadsideCollider* b = barrier(side)) b->reset();
  if (VRCoinPool::instance) VRCoinPool::instance->recycleAllCoin();
  if (VROilPool::instance) VROilPool::instance->recycleAllOil();
}

}  // namespace rivora
