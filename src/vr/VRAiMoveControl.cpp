/*
 * Moves one car forward each frame by speed times frame time; the speed is read once in start, and
 * without a game controller the field's own value stays.
 */
#include "vr/VRAiMoveControl.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "vr/VRCameraController.h"
#include "vr/VRGameController.h"

namespace rivora {

void VRAiMoveControl::start() {
  thisTransform = &transform();
  if (VRGameController::instance) moveSpeed = VRGameController::instance->aiMoveSpeed;
}

void VRAiMoveControl::update() {
  if (VRCameraController::instance && VRCameraController::instance->hasStop) return;
  thisTransform->translate(thisTransform->forward() * (moveSpeed * time().deltaTime));
}

}  // namespace rivora
