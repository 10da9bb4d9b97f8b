/*
 * Drives the rider through the ride, from trigger contacts to speed, steering, motion, score and
 * crash. Each frame update tests the contacts first, because the side flags, boost and crash state
 * they set decide what the rest of the frame does; lateUpdate then leans the cameras to the
 * heading update left. isPlayCrashAnim and hasStop gate both: a crash swaps normal riding for
 * crashStep, and a delayed call turns that into the stop, which reset clears. Traffic waves are
 * requested through canSpawnAiCar, while coins and oil cans are placed directly through their
 * pools.
 */
#include "vr/VRCameraController.h"

#include <charconv>
#include <cmath>

#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "vr/VRAiPool.h"
#include "vr/VRCoinPool.h"
#include "vr/VRCompletePanel.h"
#include "vr/VRGameController.h"
#include "vr/VRInputController.h"
#include "vr/VROilPool.h"
#include "vr/VRRoadManager.h"
#include "vr/VRTriggerBox.h"

namespace rivora {

VRCameraController* VRCameraController::instance = nullptr;

namespace {

// This and the next three helpers skip a null target, so sounds, objects and labels may be left
// unset.
void play(rv::AudioSource* s) {
  if (s) s->play();
}
void stop(rv::AudioSource* s) {
  if (s) s->stop();
}
void show(rv::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void setText(rv::UILabel* label, std::string_view text) {
  if (label) label->text.assign(text);  // keeps its storage: the HUD's texts allocate nothing per frame
}
// An integer's digits, at least `minDigits` (zero-padded), written into `buf`; the written part.
std::string_view digits(char* buf, std::size_t size, long long value, int minDigits) {
  char tmp[24];
  const auto [end, ec] = std::to_chars(tmp, tmp + sizeof tmp, value < 0 ? -value : value);
  const int n = static_cast<int>(end - tmp);
  std::size_t at = 0;
  // The sign goes ahead of the zeros and isn't counted as a digit: -7 with three digits gives
  // "-007". Whatever doesn't fit in `size` is cut off.
  if (value < 0 && at < size) buf[at++] = '-';
  for (int i = n; i < minDigits && at < size; ++i) buf[at++] = '0';
  for (int i = 0; i < n && at < size; ++i) buf[at++] = tmp[i];
  return {buf, at};
}
// Degrees read in 0..360.
float yaw360(const rv::Transform& t) { return rv::MathUtil::repeat(t.localEulerAngles().y, 360.f); }

}  // namespace

void VRCameraController::awake() { instance = this; }

void VRCameraController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void VRCameraController::start() {
  thisTransform = &transform();
  if (!triggerBox) triggerBox = gameObject().getComponent<VRTriggerBox>();
  currentSpeed = minSpeed;
  rv::Vector3 p = thisTransform->position();
  p.y = height;
  thisTransform->setPosition(p);
  // Taken after the height is applied, since reset puts the rig back exactly here.
  originPos = p;
  currentCoin = 0;
  showCoins();
  show(coinObj, false);
  placeOil();
  // A straight line through minPitch at minSpeed and maxPitch at maxSpeedWhenAddOil, so these two
  // speeds must differ. With pitches 1 and 2 at speeds 10 and 30, pitchK is 0.05 and pitchB 0.5,
  // and speed 20 gives 1.5.
  pitchK = (maxPitch - minPitch) / (maxSpeedWhenAddOil - minSpeed);
  pitchB = maxPitch - maxSpeedWhenAddOil * pitchK;
  show(speedEffect, false);
  spawnAiDis = spawnAiDisDiffStage[0];
}

void VRCameraController::placeOil() {
  rv::Random& random = engine().random();
  const int r = random.range(0, 4);
  const float s = random.range(50.f, 100.f);
  if (VROilPool::instance)
    VROilPool::instance->setOil(roadPos[static_cast<std::size_t>(r)], 0.f, thisTransform->position().z + 1000.f + s);
}

void VRCameraController::update() {
  // Comes before both checks below: a car hit in this frame starts crashStep at once, and leaving
  // a barrier is still noticed during the crash and after the stop.
  testTriggers();
  if (hasStop) return;
  const float dt = time().deltaTime;
  if (isPlayCrashAnim) {
    crashStep(dt);
    return;
  }

  // Speed: the barriers brake towards minSpeed and hold the boost; otherwise boost, fall back, or cruise.
  if (isCollidLeftSide || isCollideRightSide) {
    if (currentSpeed > minSpeed) currentSpeed = std::max(currentSpeed - brakeAccWhenCollider * dt, minSpeed);
  } else if (isAddOilSpeed) {
    // The rate is the gap between the two limits, so going from maxSpeed to the top takes one
    // second: with 30 and 40 it gains 10 per second.
    currentSpeed += (maxSpeedWhenAddOil - maxSpeed) * dt;
    if (currentSpeed > maxSpeedWhenAddOil) {
      currentSpeed = maxSpeedWhenAddOil;
      // With both oil flags off and the speed above maxSpeed no branch applies, so the top speed
      // holds until startReduceSpeed's delayed call begins the fall.
      isAddOilSpeed = false;
    }
  } else if (isOilReduceSpeed) {
    currentSpeed -= (maxSpeedWhenAddOil - maxSpeed) * dt;
    if (currentSpeed < maxSpeed) {
      currentSpeed = maxSpeed;
      isOilReduceSpeed = false;
    }
  } else if (currentSpeed < maxSpeed) {
    currentSpeed = std::min(currentSpeed + motorAcc * dt, maxSpeed);
  }

  // Steering: the heading pivot eases towards the curve's answer for the ratio.
  tempRatio = VRInputController::ratioX;
  const VRGameController* game = VRGameController::instance;
  const float factor = game && !game->directionCtrl.empty() ? game->directionCtrl.evaluate(tempRatio) : tempRatio;
  wantedAngle = factor * maxAngleY;
  float yaw = 0.f;
  if (fakeTransForTurn) {
    // Each frame covers a share of the angle left, so the turn slows as it nears the target: with
    // a share of 0.1, 0 towards 30 gives 3, then 5.7.
    yaw = rv::MathUtil::lerpAngle(fakeTransForTurn->localEulerAngles().y, wantedAngle, turnSpeed * dt);
    fakeTransForTurn->setLocalEulerAngles({0.f, yaw, 0.f});
  }
  if (moveDirTrans) moveDirTrans->setLocalEulerAngles({0.f, yaw, 0.f});

  // Motion: turned into a barrier it touches, the rig runs straight along it instead of through it.
  const float heading = moveDirTrans ? yaw360(*moveDirTrans) : 0.f;
  const bool intoLeft = isCollidLeftSide && heading > 300.f;
  const bool intoRight = isCollideRightSide && heading > 0.f && heading < 90.f;
  moveDirection = intoLeft || intoRight || !moveDirTrans ? rv::Vector3::forward() : moveDirTrans->forward();
  deltaMove = moveDirection * (currentSpeed * dt);
  thisTransform->translate(deltaMove);

  // With no steering the rig drifts left until the left barrier holds it.
  if (!isCollidLeftSide && std::abs(VRInputController::ratioX) < 0.001f)
    thisTransform->translate(rv::Vector3::left() * (leftOffsetSpeed * dt));

  // Measured along the heading, not along the road, and without the leftward drift: at speed 30 a
  // frame of 0.02 s adds 0.6 to the score and to both spacing counters, however the rider steers.
  const float ridden = currentSpeed * dt;
  hasPassDis += ridden;
  if (VRGameController::instance) VRGameController::instance->currentScore += ridden;
  setCoinDisCount += ridden;

  showDistance();
  if (speedLabel) formatSpeed(currentSpeed, speedLabel->text);

  if (hasPassDis >= spawnAiDis) {
    hasPassDis = 0.f;
    // Only a request: VRAiControl clears it after handling the wave, so two requests before that
    // make one wave.
    canSpawnAiCar = true;
  }
  if (setCoinDisCount >= setCoinDis) {
    setCoinDisCount = 0.f;
    const int r = engine().random().range(0, 4);
    if (VRCoinPool::instance)
      VRCoinPool::instance->setCoin(roadPos[static_cast<std::size_t>(r)], 0.f, thisTransform->position().z + 200.f);
  }
  hasPassSetOilTime += dt;
  if (hasPassSetOilTime > setOilTime) {
    hasPassSetOilTime = 0.f;
    placeOil();
  }
  // Each coin sets this back to 3 s, so coins at 0 s and 2 s keep coinObj on until 5 s.
  if (hideCoinTime > 0.f) {
    hideCoinTime -= dt;
    if (hideCoinTime <= 0.f) {
      hideCoinTime = 0.f;
      show(coinObj, false);
    }
  }
  if (engineAudio) engineAudio->pitch = std::max(pitchB + currentSpeed * pitchK, 0.01f);
}

void VRCameraController::crashStep(float dt) {
  if (hasShakeTime < shakeTime) {
    shake(dt);
    hasShakeTime += dt;
  }
  // currentSpeed is set to zero at the crash, so the slide has its own fixed speed.
  thisTransform->translate(rv::Vector3::forward() * (10.f * dt));
  anglex = cameraRotateSpeedWhenCrash * dt;
  angleyz = 5.f * anglex;
  const rv::Vector3 spin{anglex, angleyz, angleyz};
  thisTransform->setLocalEulerAngles(thisTransform->localEulerAngles() + spin);
  if (skyCamera) skyCamera->setLocalEulerAngles(skyCamera->localEulerAngles() + spin);
}

void VRCameraController::shake(float dt) {
  // Looks only: the shake draws from the cosmetic generator, so it never changes a ride.
  rv::Random& random = engine().cosmeticRandom();
  // One offset and one tilt are drawn for both cameras, so they shake together. They add up from
  // frame to frame and aren't taken back here; reset clears them.
  const rv::Vector3 v = random.insideUnitSphere() * (dt * shakeDistance);
  const rv::Vector3 e = random.insideUnitSphere() * (dt * shakeEuler);
  for (rv::Transform* t : {playerCamera, skyCamera}) {
    if (!t) continue;
    t->setLocalPosition(t->localPosition() + v);
    t->setLocalEulerAngles(t->localEulerAngles() + e);
  }
  if (motoBackUI) motoBackUI->setLocalPosition(motoBackUI->localPosition() + rv::Vector3(v.x * 1000.f, 0.f, 0.f));
}

void VRCameraController::lateUpdate() {
  if (hasStop || isPlayCrashAnim) return;
  const float dt = time().deltaTime;
  const float heading = moveDirTrans ? yaw360(*moveDirTrans) : 0.f;
  const float ratio = std::abs(VRInputController::ratioX);
  // The heading picks the side of the lean and the input only its size. At a heading of exactly 0,
  // or from 90 to 300, the last targets stay.
  if (heading > 0.f && heading < 90.f) {
    wantedAnglez = -ratio * maxOffsetAnglz;
    wantedMotoAnglez = -ratio * motoMaxAnglez;
  } else if (heading > 300.f) {
    wantedAnglez = ratio * maxOffsetAnglz;
    wantedMotoAnglez = ratio * motoMaxAnglez;
  }
  currentAnglez = rv::MathUtil::lerpAngle(currentAnglez, wantedAnglez, dt * rotateDamping);
  currentMotoAnglez = rv::MathUtil::lerpAngle(currentMotoAnglez, wantedMotoAnglez, dt * motoAngleLerpzSpeed);
  if (playerCamera) {
    const rv::Vector3 e = playerCamera->eulerAngles();
    playerCamera->setEulerAngles({e.x, e.y, currentAnglez});
    if (skyCamera) skyCamera->setEulerAngles(playerCamera->eulerAngles());
  }
  if (motoBackUI) motoBackUI->setLocalEulerAngles({0.f, 0.f, currentMotoAnglez});
}

// Runs once, at the first contact test, and keeps plain pointers. The road, the pools and their
// lists must be complete by then, the boxes must outlive the ride, and an object added to a list
// later isn't tested.
void VRCameraController::gatherTriggers() {
  gathered_ = true;
  triggers_.clear();
  auto add = [this](const rv::GameObject& o) {
    std::vector<VRTriggerBox*> found;
    o.getComponentsInChildren<VRTriggerBox>(found, true);
    for (VRTriggerBox* b : found)
      if (b != triggerBox) triggers_.push_back(b);
  };
  if (const VRGameController* g = VRGameController::instance)
    for (const rv::Transform* side : g->roadSide)
      if (side) add(side->gameObject());
  if (const VRRoadManager* r = VRRoadManager::instance)
    for (const rv::Transform* segment : r->road) add(segment->gameObject());
  if (const VRAiPool* p = VRAiPool::instance)
    for (const rv::GameObject* o : p->carList) add(*o);
  if (const VRCoinPool* p = VRCoinPool::instance)
    for (const rv::GameObject* o : p->coinList) add(*o);
  if (const VROilPool* p = VROilPool::instance)
    for (const rv::GameObject* o : p->oilList) add(*o);
}

void VRCameraController::testTriggers() {
  if (!triggerBox || !triggerBox->isActiveAndEnabled()) return;
  if (!gathered_) gatherTriggers();
  // In gathering order (barriers, road, cars, coins, cans), as a physics step reports its pairs in a fixed order.
  for (VRTriggerBox* box : triggers_) {
    // `touching` remembers the last result, so a contact reports one enter and one exit, not one
    // per frame. A box switched off counts as not touching, so a recycled car gives its exit and
    // can be hit again later.
    const bool now = box->isActiveAndEnabled() && box->overlaps(*triggerBox);
    if (now == box->touching) continue;
    box->touching = now;
    if (now)
      onRideTriggerEnter(box->gameObject());
    else
      onRideTriggerExit(box->gameObject());
  }
}

void VRCameraController::onRideTriggerEnter(const rv::GameObject& other) {
  const std::string& tag = other.tag();
  if (tag == "LeftSide") {
    isCollidLeftSide = true;
  } else if (tag == "RightSide") {
    isCollideRightSide = true;
  } else if (tag == "RoadEnd") {
    if (VRRoadManager::instance) VRRoadManager::instance->setRoad();
  } else if (tag == "AICar") {
    // A second car met while the crash already runs (or after the stop) changes nothing: one crash, one panel.
    if (isPlayCrashAnim || hasStop) return;
    stop(engineAudio);
    stop(background);
    play(crashAudio);
    isPlayCrashAnim = true;
    currentSpeed = 0.f;
    ++crashes;
    setText(speedLabel, "0km/h");
    // The spin lasts 1 s, then hasStop freezes the ride, and the panel opens 1 s after that.
    invoke("stopPlayCrash", 1.f, [this] { stopPlayCrash(); });
    invoke("showComplete", 2.f, [this] { showComplete(); });
  } else if (tag == "Coin") {
    show(coinObj, true);
    GameData::setGold(GameData::currentGold + 1);
    play(coinSound);
    ++currentCoin;
    showCoins();
    hideCoinTime = 3.f;
  } else if (tag == "Oil") {
    play(coinSound);
    show(speedEffect, true);
    isAddOilSpeed = true;
    ++oilCans;
    startReduceSpeed();
  }
}

void VRCameraController::onRideTriggerExit(const rv::GameObject& other) {
  const std::string& tag = other.tag();
  if (tag == "LeftSide")
    isCollidLeftSide = false;
  else if (tag == "RightSide")
    isCollideRightSide = false;
}

void VRCameraController::startReduceSpeed() {
  // A delayed call rather than a routine (a routine's frame is an allocation at every can), under a name short
  // enough to be kept without one.
  invoke("oilBoostOver", oilMaxSpeedTime, [this] {
    // The time runs from the can, not from reaching the top speed: with 5 s, a climb of one second
    // leaves 4 s at the top. The flag is cleared here too because a barrier may have held the
    // boost short of the top.
    isAddOilSpeed = false;
    isOilReduceSpeed = true;
    show(speedEffect, false);
  });
}

void VRCameraController::stopPlayCrash() {
  isPlayCrashAnim = false;
  hasStop = true;
  show(uiPlay, false);
}

void VRCameraController::showComplete() {
  show(uiPlay, false);
  rv::GameObject* panel = VRGameController::instance ? VRGameController::instance->uicomplete : nullptr;
  if (!panel) return;
  panel->setActive(true);
  if (VRCompletePanel* p = panel->getComponent<VRCompletePanel>()) p->show();
}

void VRCameraController::hideComplete() {
  show(uiPlay, true);
  if (VRGameController::instance) show(VRGameController::instance->uicomplete, false);
}

// Score and spacing counters add up speed times time and never read the position, so the shift
// leaves them alone. The road and the objects on it have to move by the same amount to keep their
// distance from the rider.
void VRCameraController::setOriginPos(float deltaPosz) {
  thisTransform->translate(rv::Vector3(0.f, 0.f, -deltaPosz));
}

void VRCameraController::reset() {
  hasPassSetOilTime = 0.f;
  play(background);
  setCoinDisCount = 0.f;
  currentCoin = 0;
  oilCans = 0;
  currentSpeed = minSpeed;
  moveDirection = rv::Vector3::forward();
  isCollidLeftSide = isCollideRightSide = false;
  deltaMove = rv::Vector3();
  thisTransform->setPosition(originPos);
  canSpawnAiCar = false;
  hasPassDis = 0.f;
  isPlayCrashAnim = false;
  hasStop = false;
  hasShakeTime = 0.f;
  thisTransform->setRotation(rv::Quaternion::identity());
  // Takes back the offsets and tilts that shake added to both cameras, and the spin crashStep gave
  // the sky camera.
  for (rv::Transform* t : {skyCamera, playerCamera}) {
    if (!t) continue;
    t->setLocalRotation(rv::Quaternion::identity());
    t->setLocalPosition(rv::Vector3());
  }
  if (motoBackUI) {
    motoBackUI->setLocalRotation(rv::Quaternion::identity());
    motoBackUI->setLocalPosition({0.f, -166.f, 0.f});
  }
  anglex = angleyz = 0.f;
  hideComplete();
  setText(coinLabel, "0");
  // Shows the game's currentScore, which isn't cleared here, so it has to hold the new ride's
  // value before this call.
  showDistance();
  show(coinObj, false);
  isAddOilSpeed = isOilReduceSpeed = false;
  play(engineAudio);
  show(speedEffect, false);
  spawnAiDis = spawnAiDisDiffStage[0];
}

void VRCameraController::showDistance() {
  if (!disLabel || !VRGameController::instance) return;
  char buf[24];
  setText(disLabel, digits(buf, sizeof buf, static_cast<long long>(VRGameController::instance->currentScore), 1));
}

void VRCameraController::showCoins() {
  char buf[24];
  setText(coinLabel, digits(buf, sizeof buf, currentCoin, 1));
}

void VRCameraController::formatSpeed(float speed, std::string& out) {
  char buf[32];
  // Four characters are held back for the unit, so the copy below can't run past the buffer. Speed
  // 30 gives 45, padded to "045km/h".
  const std::size_t n = digits(buf, sizeof buf - 4, std::llround(speed * 1.5f), 3).size();
  constexpr std::string_view unit = "km/h";
  unit.copy(buf + n, unit.size());
  out.assign(buf, n + unit.size());
}

}  // namespace rivora
