#include "race/MotoCollider.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/BikeInput.h"
#include "bike/FXManager.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "race/CoinController.h"
#include "race/CoinRackController.h"
#include "race/GameController.h"
#include "race/GroupController.h"
#include "race/MotoManager.h"
#include "race/PathMover.h"
#include "race/RaceListener.h"
#include "race/TimeFlagTrack.h"

namespace rivora {

namespace {

bool raceComplete() { return GameController::instance && GameController::instance->hasComplete; }

// The first component of type T on `object` or one of its ancestors.
template <typename T>
T* inAncestors(rv::GameObject& object) {
  for (rv::Transform* t = &object.transform(); t; t = t->parent())
    if (T* c = t->gameObject().getComponent<T>()) return c;
  return nullptr;
}

}  // namespace

void MotoCollider::start() {
  motoMana = gameObject().getComponent<MotoManager>();
  myRigidbody = gameObject().getComponent<rv::Rigidbody>();
}

float MotoCollider::roll() const { return transform().rotation().eulerRoll(); }

bool MotoCollider::isTilted(float z) const {
  return (z < 90.f && z > collideMaxAngle) || (z > 300.f && z < 360.f - collideMaxAngle);
}

void MotoCollider::onCollisionEnter(const rv::Collision& collision) {
  if (!motoCtrl || raceComplete() || !collision.gameObject) return;
  BikeControl& c = *motoCtrl;
  rv::GameObject& other = *collision.gameObject;
  const bool road = other.layer() == rv::Layers::Road;
  const bool otherAI = other.compareTag("AIMoto");
  if (!road) isInCollision = true;

  const float z = roll();
  if (isTilted(z)) {
    if (c.isAI) return;  // a leaning AI bike shrugs contacts off; the per-frame check still catches it
    if (!c.crash && !road && c.speed > dangerSpeed) crash();
  }
  if (!c.isAI && otherAI) RaceListener::notify(&RaceListener::playerBumped);
  if (c.isAI && otherAI) return;
  if (!c.isAI && c.progress.isWrongDirection && otherAI && !c.crash) crash();
  if (c.crash || road) return;

  const int layer = other.layer();
  if (layer != rv::Layers::Moto && layer != rv::Layers::PlayerMoto) {
    if (c.speed > dangerSpeed) crash();  // scenery and walls
    return;
  }
  // Another bike, or a car or prop of the free-ride traffic (on a bike's layer, carrying a PathMover): hitting
  // one of those at `moverCrashSpeed` or more throws the rider off, however upright the bike is.
  if ((z < 90.f && z > collideMaxAngle) || (z > 300.f && z < 360.f - collideMaxAngle && c.speed > dangerSpeed) ||
      (c.speed >= moverCrashSpeed && inAncestors<PathMover>(other)))
    crash();
}

void MotoCollider::onCollisionExit(const rv::Collision& collision) {
  if (collision.gameObject && collision.gameObject->layer() != rv::Layers::Road) isInCollision = false;
}

void MotoCollider::update() {
  if (!isInCollision || !motoCtrl) return;
  if (isTilted(roll()) && !motoCtrl->crash) crash();
  if (motoCtrl->isAI) {  // pressed against something: brakes until its driver's next input
    BikeInput held = motoCtrl->driverInput();
    held.brake = true;
    motoCtrl->setDriverInput(held);
  }
}

void MotoCollider::crash() {
  if (!motoCtrl) return;
  RaceListener::notify(&RaceListener::bikeCrashed, *motoCtrl, transform());
  motoCtrl->crash = true;
  motoCtrl->hitPos = transform().position();
  if (motoMana) motoMana->crashAnimation((myRigidbody ? myRigidbody->velocity() : rv::Vector3{}) * 0.5f);
  if (FXManager::instance) FXManager::instance->disableDust();
}

void MotoCollider::onTriggerEnter(rv::Collider& other) {
  if (!motoCtrl || raceComplete()) return;
  if (GameController::isFreePlay)
    freeRideTrigger(other);
  else
    raceTrigger(other);
}

void MotoCollider::raceTrigger(rv::Collider& other) {
  BikeControl& c = *motoCtrl;
  const std::string& name = other.gameObject().name();
  // Lines count only while the bike moves along the track: forwards the right way, or backing up facing against it.
  const bool alongTrack =
      (!c.progress.isWrongDirection && c.currentGear > 0) || (c.progress.isWrongDirection && c.currentGear == 0);
  if (alongTrack) {
    if (GlobalData::currentLevel.levelID == 1 && name == "tempColliderTerminal") {
      if (c.willPassTerminal) {
        rv::Log::debug("Collid tempColliderTerminal");
        c.willPassTerminal = false;
        c.willPassHalfWay = true;
        if (c.isAI)
          c.hasCompleteRace = true;
        else if (GameController::instance)
          GameController::instance->setState(GameState::Complete);
      }
      return;
    }
    if (name == "colliderTerminal" && c.willPassTerminal) {
      ++c.hasPassedLaps;
      c.willPassTerminal = false;
      c.willPassHalfWay = true;
      if (c.isAI) {
        // Its laps done, its time and distance stop there, in a time trial too (laps end no knock-out).
        const PlayMethod method = GlobalData::currentPlayMethod;
        if ((method == PlayMethod::Normal || method == PlayMethod::TimeTrail) && c.hasPassedLaps >= GlobalData::laps)
          c.hasCompleteRace = true;
      } else {
        RaceListener::notify(&RaceListener::playerLapCounted);
      }
    } else if (name == "colliderHalf" && c.willPassHalfWay) {
      c.willPassHalfWay = false;
      c.willPassTerminal = true;
    }
  }

  if (c.isAI || name != "timeFlag" || GlobalData::currentPlayMethod != PlayMethod::TimeTrail) return;
  GameController* gc = GameController::instance;
  if (!gc) return;
  TimeFlagTrack* flags = TimeFlagTrack::instance;
  // Only the checkpoint the rider is sent to counts, once: the others (and one just passed, which showing the next
  // flag re-enters by switching the flags off and on) are no checkpoint now.
  if (flags && !flags->isCurrentFlag(other.gameObject())) return;
  const int index = flags ? flags->currentIndex : 0;
  const float added =
      gc->timeRewardInTimeTrail + gc->timeExtraAddAtCount[static_cast<std::size_t>(std::clamp(index, 0, 3))];
  gc->timeTrailTimeLeft += added;
  RaceListener::notify(&RaceListener::timeAdded, added);
  if (!flags) return;
  const int count = static_cast<int>(flags->timeFlags.size());
  if (c.hasPassedLaps == GlobalData::laps - 1 && index == count - 2) {
    // On the last lap the flag at the finish is never shown.
    if (index >= 0 && index < count && flags->timeFlags[static_cast<std::size_t>(index)])
      flags->timeFlags[static_cast<std::size_t>(index)]->setActive(false);
    return;
  }
  if (index >= 0 && index < count && flags->timeFlags[static_cast<std::size_t>(index)])
    flags->timeFlags[static_cast<std::size_t>(index)]->setActive(false);
  flags->currentIndex = index + 1 >= 4 ? 0 : index + 1;
  flags->showTimeFlag(flags->currentIndex);
}

void MotoCollider::freeRideTrigger(rv::Collider& other) {
  rv::GameObject& object = other.gameObject();
  const std::string& name = object.name();
  struct GroupTrigger {
    const char* name;
    bool enter;
    int group;
  };
  static constexpr GroupTrigger groups[] = {{"ColliderEnterGroup1", true, 0},
                                            {"ColliderEnterGroup2", true, 1},
                                            {"ColliderOutGroup1", false, 0},
                                            {"ColliderOutGroup2", false, 1}};
  for (const GroupTrigger& g : groups) {
    if (name == g.name) {
      if (GroupController* groupCtrl = inAncestors<GroupController>(object)) groupCtrl->SetOnEnter(g.enter, g.group);
      return;
    }
  }
  if (name == "CollidEnterCoinRack" || name == "CollidOutrCoinRack") {
    if (CoinRackController* rack = inAncestors<CoinRackController>(object))
      rack->SetOnEnter(name == "CollidEnterCoinRack");
    return;
  }
  const bool coin = object.compareTag("Coin");
  if (coin || object.compareTag("Diamond")) {
    if (CoinController* pickup = object.getComponent<CoinController>()) collect(*pickup, !coin);
    return;
  }
  if (object.layer() == rv::Layers::Water) motoCtrl->crash = true;  // no crash sequence: free ride restarts
}

void MotoCollider::collect(CoinController& pickup, bool diamond) {
  // A pickup is taken once: its object (the trigger's parent, the coin with its label) goes at the end of the
  // frame, and its trigger is switched off now so that a second collider of the bike in the same step finds none.
  rv::GameObject& trigger = pickup.gameObject();
  if (!trigger.activeInHierarchy()) return;
  if (diamond)
    GameData::setGold(GameData::currentGold + pickup.GetCoin());
  else
    GameData::setMoney(GameData::currentMoney + pickup.GetCoin());
  GameData::saveData();
  trigger.setActive(false);
  rv::Transform* parent = trigger.transform().parent();
  engine().destroy(parent ? &parent->gameObject() : &trigger);
  RaceListener::notify(&RaceListener::pickupCollected, diamond);
}

}  // namespace rivora
