/*
 * Drives one bike through its life in a race: its parts are found and linked, input is passed on
 * at every fixed step, and a crash is played out and undone. `init` has to run first, since the
 * later steps do little or nothing while `motoCtrl` is null. `crashAnimation` stops and disables
 * the bike and schedules `renewDrive`, which restores it and schedules the return of contacts and
 * of the visible body. `reset` goes the same way back at once, without the delays.
 */
#include "race/MotoManager.h"

#include "ai/AIControl.h"
#include "bike/BikeAnimation.h"
#include "bike/BikeControl.h"
#include "bike/Shadow.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "race/FreezeCollider.h"
#include "race/GameController.h"
#include "race/MotoCollider.h"
#include "race/RaceListener.h"

namespace rivora {

BikeInput MotoManager::playerInput;

void MotoManager::start() {
  // Free ride and the track-length test have no race controller wiring the bikes: each bike does it itself.
  const GameController* gc = GameController::instance;
  if (gc && (GameController::isFreePlay || gc->freePlayGame || gc->testTrackLength)) init();
}

// The controller is found first because the collider and the AI driver are both handed its
// pointer, and it is initialised before the AI. A part that is missing stays null, which the other
// methods test for.
void MotoManager::init() {
  motoCtrl = gameObject().getComponent<BikeControl>();
  motoCol = gameObject().getComponent<MotoCollider>();
  if (motoCol) motoCol->motoCtrl = motoCtrl;
  if (motoCtrl) {
    motoCtrl->init();
    if (motoCtrl->isAI) {
      motoAI = gameObject().getComponent<AIControl>();
      if (motoAI) {
        motoAI->motoCtrl = motoCtrl;
        motoAI->init(false);
      }
    } else {
      colorIndex = GlobalData::currentColorIndex;
    }
  }
  if (motoCtrl && motoCtrl->bikeSetting.bikerMan) player = &motoCtrl->bikeSetting.bikerMan->gameObject();
}

bool MotoManager::raceRunning() const {
  const GameController* gc = GameController::instance;
  if (!gc) return false;
  return gc->startRace || GameController::isFreePlay || gc->testTrackLength;
}

void MotoManager::fixedUpdate() {
  // Returning here writes nothing, so the controller keeps the input it was last given.
  if (!motoCtrl || motoCtrl->crash || !raceRunning()) return;
  writeControlValues();
}

void MotoManager::writeControlValues() {
  BikeControl& c = *motoCtrl;
  if (!c.isAI) {
    c.setDriverInput(playerInput);
    return;
  }
  if (!motoAI) {  // looked up now, driving from the next step on; until then the bike coasts, its boost as it was
    motoAI = gameObject().getComponent<AIControl>();
    BikeInput coast;
    coast.shift = c.driverInput().shift;
    c.setDriverInput(coast);
    return;
  }
  c.setDriverInput(motoAI->driverInput());
}

// The bike itself stops dead: `velocity` goes to the rider alone. With the default times the bike
// drives again 2 s after this call, shows its body at 2.5 s and regains bike contacts at 5 s.
void MotoManager::crashAnimation(const rv::Vector3& velocity) {
  if (freezeCol) {
    freezeCol->setEnabled(false);
    freezeCol->setColliderSize(true);
  }
  if (motoCtrl) {
    if (motoCtrl->myRigidbody) motoCtrl->myRigidbody->setVelocity({});
    motoCtrl->resetControlData();
    motoCtrl->setAngularDrag();
    motoCtrl->setMassCenter();
    motoCtrl->setEnabled(false);
    if (motoCtrl->isAI && motoAI) motoAI->setEnabled(false);
  }
  if (playerCtrl) playerCtrl->crashStrike(velocity);
  invoke("renewDrive", crashAnimationTime, [this] { renewDrive(); });
}

void MotoManager::renewDrive() {
  if (!motoCtrl) return;
  backOnBike();
  motoCtrl->resetAfterCrash();
  handBackControl(true);
  // Bikes pass through each other for a while so a recovered bike is not knocked over again at once. The switch is
  // global for the two layers: the first of several pending calls switches contacts back on.
  setBikeToBikeCollisions(false);
  invoke("activeCollider", collisionFreeSeconds, [this] { activeCollider(); });
  invoke("activeBody", showBodySeconds, [this] { activeBody(); });
}

// Shared by recovery and restart; both callers have checked `motoCtrl`. Clearing `crash` is what
// lets `fixedUpdate` pass input on again.
void MotoManager::backOnBike() {
  motoCtrl->crash = false;
  if (playerCtrl) playerCtrl->renewDrive();
  if (freezeCol) {
    freezeCol->setColliderSize(false);
    freezeCol->setEnabled(true);
  }
  motoCtrl->setEnabled(true);
  motoCtrl->setAngularDrag();
  motoCtrl->setMassCenter();
}

void MotoManager::handBackControl(bool afterCrash) {
  if (motoCol) motoCol->isInCollision = false;
  if (motoCtrl->isAI && motoAI) motoAI->setEnabled(true);
  RaceListener::notify(&RaceListener::bikeBackOnTrack, *motoCtrl, afterCrash);
}

void MotoManager::activeCollider() { setBikeToBikeCollisions(true); }

void MotoManager::activeBody() {
  if (motoBody) motoBody->setActive(true);
  if (player) player->setActive(true);
  if (motoCtrl && !motoCtrl->isAI && Shadow::instance) Shadow::instance->gameObject().setActive(true);
}

void MotoManager::setBikeToBikeCollisions(bool on) {
  // The physics call takes "ignore", hence the inverted flag. Free-ride traffic also sits on the
  // Moto layer, so this switch covers it too.
  rv::PhysicsWorld::of(gameObject()).ignoreLayerCollision(rv::Layers::Moto, rv::Layers::PlayerMoto, !on);
}

void MotoManager::reset() {
  if (motoCtrl) {
    motoCtrl->reset();
    if (motoCtrl->isAI && motoAI) motoAI->reset();
  }
  if (freezeCol) freezeCol->reset();
  // Drops a recovery still pending from before the restart, which would otherwise run again in the
  // new race. The cancelled calls may have been the ones to restore contacts and show the body, so
  // both are done directly below.
  cancelInvoke();
  if (!motoCtrl) return;
  backOnBike();
  handBackControl(false);
  setBikeToBikeCollisions(true);
  activeBody();
}

}  // namespace rivora
