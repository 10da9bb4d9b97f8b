#include "camera/SmoothFollow.h"

#include <algorithm>

#include "bike/BikeControl.h"
#include "camera/CameraHud.h"
#include "camera/SmoothLookat.h"
#include "core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"

namespace rivora {

using rv::MathUtil;
using rv::Quaternion;
using rv::Vector3;

void SmoothFollow::awake() {
  thisLook = gameObject().getComponent<SmoothLookat>();
  myTransform = &transform();
  camera_ = gameObject().getComponent<rv::Camera>();
  shakeAmount = static_cast<float>(GameSettings::getInt(GameSettings::CAMERA_SHAKE)) / 100.f;
  speedViewAmount = static_cast<float>(GameSettings::getInt(GameSettings::MOTION_BLUR)) / 100.f;
}

void SmoothFollow::start() {
  myTransform = &transform();
  backAngle = 0.f;
  // The race proper calls init(); free ride and the track-length test follow the scene's target straight away.
  const GameController* gc = GameController::instance;
  const bool testMode = gc && gc->testTrackLength && !GameController::isFreePlay;
  if ((GameController::isFreePlay || testMode) && target) {
    myCtrl = target->gameObject().getComponent<BikeControl>();
    initPos();
  }
}

void SmoothFollow::init() {
  rv::GameObject* bike = SceneLoader::playerMoto;
  if (!bike) {
    rv::Log::error("SmoothFollow: there is no player's bike to follow");
    return;
  }
  target = &bike->transform();
  myCtrl = bike->getComponent<BikeControl>();
  initPos();
}

rv::Transform& SmoothFollow::lookPoint() const {
  return thisLook && thisLook->target ? *thisLook->target : *target;
}

void SmoothFollow::placeBehind(float yaw, float y) {
  currentRotation = Quaternion::euler(0.f, yaw, 0.f);
  Vector3 p = target->position() - currentRotation * Vector3::forward() * distance;
  p.y = y;
  myTransform->setPosition(p);
}

void SmoothFollow::initPos() {
  if (!target || !myTransform) return;
  height = normalHeight;
  const float yaw = target->rotation().eulerYaw();
  wantedRotationAngle = currentRotationAngle = yaw;
  wantedHeight = currentHeight = target->position().y + height;
  lastYaw_ = yaw;
  turnRate = 0.f;
  placeBehind(yaw, wantedHeight);
  keepClearOfWalls();
  myTransform->lookAt(lookPoint().position());
}

void SmoothFollow::measureTurn(float dt) {
  const float yaw = target->rotation().eulerYaw();
  if (dt > 0.f) {
    const float measured = MathUtil::deltaAngle(lastYaw_, yaw) / dt;
    turnRate += (measured - turnRate) * MathUtil::clamp01(turnRateSmoothing * dt);
  }
  lastYaw_ = yaw;
}

void SmoothFollow::keepClearOfWalls() {
  const Vector3 from = lookPoint().position();
  const Vector3 to = myTransform->position();
  const Vector3 line = to - from;
  const float length = line.magnitude();
  if (length < 1e-4f) return;
  const Vector3 dir = line / length;
  // The track's own geometry only: bikes (the player's and the others) never push the view in.
  constexpr unsigned bikes = (1u << rv::Layers::Moto) | (1u << rv::Layers::PlayerMoto);
  rv::RaycastHit hit;
  if (!rv::PhysicsWorld::of(gameObject()).raycast(from, dir, length + wallClearance,
                                                  rv::PhysicsWorld::DEFAULT_RAYCAST_LAYERS & ~bikes, hit))
    return;
  if (hit.rigidbody) return;  // something that moves, not a wall
  const float kept = std::max(std::min(minWallDistance, length), hit.distance - wallClearance);
  if (kept >= length) return;
  myTransform->setPosition(from + dir * kept);
}

void SmoothFollow::reset() {
  // A restart during a crash shake must not leave the camera riding on the bike.
  cancelInvoke("endShake");
  if (isShake && myTransform) myTransform->setParent(nullptr, true);
  initPos();
  backAngle = 0.f;
  isShake = false;
  setEnabled(true);
  if (thisLook) thisLook->setEnabled(true);
  hasInitNormalPos = false;
  if (GameController* gc = GameController::instance) gc->isSwitchVision = false;
}

void SmoothFollow::startShake(rv::Transform& crashed) {
  if (!myTransform) return;
  myTransform->setParent(&crashed, true);
  isShake = true;
  // A second crash within the shake starts the time again.
  cancelInvoke("endShake");
  invoke("endShake", shakeTime, [this] { endShake(); });
}

void SmoothFollow::endShake() {
  if (myTransform) myTransform->setParent(nullptr, true);
  isShake = false;
  setEnabled(false);
  if (CameraHud::current) CameraHud::current->setToBlackScreen();
}

void SmoothFollow::setFieldOfView(float degrees) {
  if (!camera_) camera_ = gameObject().getComponent<rv::Camera>();
  if (camera_) camera_->fieldOfView = degrees;
}

void SmoothFollow::lateUpdate() {
  wallsDue_ = false;  // only this frame's chase step is drawn
  if (!target || !myTransform) return;
  if (!myCtrl) {
    myCtrl = target->gameObject().getComponent<BikeControl>();
    if (!myCtrl && missingCtrlReported_ != target) {
      rv::Log::error("there is no moto controller! (\"", target->gameObject().name(), "\" has no BikeControl)");
      missingCtrlReported_ = target;
    }
    return;
  }
  const GameController* gc = GameController::instance;
  const float dt = time().deltaTime;
  if (gc && gc->hasComplete) {
    if (!hasInitNormalPos) {
      if (thisLook) thisLook->setEnabled(true);
      hasInitNormalPos = true;
    }
    showcaseStep(dt);
    return;
  }
  if (isShake) {
    shakeStep(dt);
    return;
  }
  const float topSpeed = myCtrl->bikeSetting.LimitForwardSpeed;
  t = topSpeed > 0.f ? MathUtil::clamp01(myCtrl->speed / topSpeed) : 0.f;
  if (gc && gc->isSwitchVision) {
    if (hasInitBackVision) {
      backVisionStep(dt);
    } else {
      initBackVision();
      hasInitBackVision = true;
      hasInitNormalPos = false;
      if (thisLook) thisLook->setEnabled(false);
    }
    return;
  }
  if (hasInitNormalPos) {
    chaseStep(dt);
  } else {
    // Also right after the look-back control is let go: straight back behind the bike, not swung there.
    initPos();
    hasInitBackVision = false;
    hasInitNormalPos = true;
    if (thisLook) thisLook->setEnabled(true);
  }
}

void SmoothFollow::chaseStep(float dt) {
  setFieldOfView(MathUtil::lerp(minView, maxView, t * speedViewAmount));
  distance = MathUtil::lerp(minDis, maxDis, t);
  height = MathUtil::lerp(minHeight, maxHeight, t);
  backAngle = 0.f;
  if (const GameController* gc = GameController::instance; gc && GameController::isFreePlay) {
    if (gc->camSwitchPos == 1) backAngle = sideViewAngle;
    if (gc->camSwitchPos == 2) backAngle = -sideViewAngle;
  }
  measureTurn(dt);
  // The damped swing below trails a steady turn by turnRate ÷ rotationDamping: asked for that much more, the camera
  // stands turnLeadSeconds of turn ahead of the bike's heading.
  const float catchUp = rotationDamping > 0.f ? 1.f / rotationDamping : 0.f;
  const float lead = MathUtil::clamp(turnRate * (turnLeadSeconds + catchUp), -maxTurnLead, maxTurnLead);
  wantedRotationAngle = target->rotation().eulerYaw() + backAngle + lead;
  wantedHeight = target->position().y + height;
  // The swing starts from where the camera stands around the bike, not from the way it faces: SmoothLookat turns
  // the camera after this with its own damping, and chasing that lagging yaw would multiply the two rates (about
  // 0.7% of the gap per frame at the scene's values), leaving the camera beside the bike through a long bend.
  currentRotationAngle =
      MathUtil::repeat(MathUtil::lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * dt), 360.f);
  currentHeight = MathUtil::lerp(currentHeight, wantedHeight, heightDamping * dt);
  placeBehind(currentRotationAngle, currentHeight);
  wallsDue_ = true;
}

void SmoothFollow::onEnable() { engine().addDrawPreparer(this); }

void SmoothFollow::onDisable() {
  engine().removeDrawPreparer(this);
  wallsDue_ = false;
}

void SmoothFollow::prepareDraw() {
  // Pulled in along the line to the look point, so SmoothLookat's aim, taken before, still holds.
  if (!wallsDue_ || !myTransform) return;
  wallsDue_ = false;
  keepClearOfWalls();
}

void SmoothFollow::initBackVision() {
  backAngle = 180.f;
  height = backVisionHeight;
  wantedRotationAngle = currentRotationAngle = target->rotation().eulerYaw() + backAngle;
  const Vector3 look = lookPoint().position();
  wantedHeight = currentHeight = look.y + height;
  myTransform->setPositionAndRotation({look.x, currentHeight, look.z},
                                      Quaternion::euler(0.f, currentRotationAngle, 0.f));
}

void SmoothFollow::backVisionStep(float dt) {
  backAngle = 180.f;
  height = backVisionHeight;
  wantedRotationAngle = target->rotation().eulerYaw() + backAngle;
  const Vector3 look = lookPoint().position();
  wantedHeight = look.y + height;
  currentRotationAngle =
      MathUtil::lerpAngle(myTransform->rotation().eulerYaw(), wantedRotationAngle, rotationDamping * dt);
  currentHeight = MathUtil::lerp(myTransform->position().y, wantedHeight, heightDamping * dt);
  myTransform->setPositionAndRotation({look.x, currentHeight, look.z},
                                      Quaternion::euler(0.f, currentRotationAngle, 0.f));
}

void SmoothFollow::showcaseStep(float dt) {
  distance = maxDis;
  height = normalHeight;
  wantedRotationAngle = target->rotation().eulerYaw();
  wantedHeight = target->position().y + height;
  currentHeight = MathUtil::lerp(myTransform->position().y, wantedHeight, heightDamping * dt);
  // Ahead of the bike and to its right at 45 degrees, distance × √2 away.
  Vector3 p = target->position() + Quaternion::euler(0.f, wantedRotationAngle, 0.f) * Vector3{1.f, 0.f, 1.f} * distance;
  p.y = currentHeight;
  myTransform->setPosition(p);
}

void SmoothFollow::shakeStep(float dt) {
  rv::Random& random = engine().cosmeticRandom();
  // The same draws at every shake amount, so that the generator's sequence does not depend on the setting.
  myTransform->setPosition(myTransform->position() + random.insideUnitSphere() * (dt * shakeDistance * shakeAmount));
  myTransform->setEulerAngles(myTransform->eulerAngles() + random.insideUnitSphere() * (dt * shakeEuler * shakeAmount));
}

}  // namespace rivora
