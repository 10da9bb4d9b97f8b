#include "race/FreezeCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "race/GameController.h"

namespace rivora {

void FreezeCollider::start() {
  myTransform = &transform();
  if (!boxCol) boxCol = gameObject().getComponent<rv::BoxCollider>();
  if (!boxCol) rv::Log::error("FreezeCollider: \"", gameObject().name(), "\" has no box collider");
  setColliderSize(false);
}

void FreezeCollider::fixedUpdate() {
  if (!raceStarted() || !motor) return;
  rv::Transform& t = own();
  t.setRotation(rv::Quaternion::euler(0.f, motor->rotation().eulerYaw(), 0.f));
  t.setLocalPosition(rv::Vector3());
}

void FreezeCollider::setColliderSize(bool isCrash) {
  if (isCrash) own().setLocalRotation(rv::Quaternion::identity());
  if (boxCol) boxCol->setSize(isCrash ? crashColliderSize : normalColliderSize);
}

bool FreezeCollider::raceStarted() const {
  if (GameController::instance) return GameController::instance->startRace;
  return raceStandIn.startRaceHook ? raceStandIn.startRaceHook() : raceStandIn.startRace;
}

rv::Transform& FreezeCollider::own() { return myTransform ? *myTransform : transform(); }

}  // namespace rivora
