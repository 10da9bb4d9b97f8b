#include "freeride/BikeCameraFreePlay.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "camera/SmoothFollow.h"
#include "loading/Loading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"

namespace rivora {

namespace {

// A critically damped spring towards an angle (degrees), as a follow camera's yaw wants: `velocity` carries the
// state in degrees per second between calls; `smoothTime` is about the time to reach the target, s.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  target = current + rv::MathUtil::deltaAngle(current, target);
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = dt > 0.f ? (out - target) / dt : 0.f;
  }
  return out;
}

}  // namespace

float BikeCameraFreePlay::fieldOfViewFor(float speed) {
  return std::clamp(speed / 10.f + minFieldOfView, minFieldOfView, maxFieldOfView);
}

float BikeCameraFreePlay::sideAngle() {
  const GameController* gc = GameController::instance;
  if (!gc || !GameController::isFreePlay) return 0.f;
  if (gc->camSwitchPos == 1) return SmoothFollow::sideViewAngle;
  if (gc->camSwitchPos == 2) return -SmoothFollow::sideViewAngle;
  return 0.f;
}

void BikeCameraFreePlay::onEnable() {
  if (targetTaken_) return;
  targetTaken_ = true;
  invoke("GetTargetFreePlay", targetDelay, [this] { GetTargetFreePlay(); });
}

void BikeCameraFreePlay::GetTargetFreePlay() {
  rv::GameObject* moto = SceneLoader::playerMoto;
  if (!moto) return;
  target = &moto->transform();
  bikeScript = moto->getComponent<BikeControl>();
  myRigidbody = moto->getComponent<rv::Rigidbody>();
  if (bikeScript) {
    cameraSwitchView = bikeScript->bikeSetting.cameraSwitchView;
    BikerMan = bikeScript->bikeSetting.bikerMan;
  }
}

void BikeCameraFreePlay::update() {
  if (!target) return;
  const float dt = time().deltaTime;
  if (engine().hasInput()) {
    const rv::Input& in = engine().input();
    // Named controls (G, R and C by default), so that the settings' controls page can rebind them.
    if (in.getButtonDown("FreeRideReset")) RestBike();
    if (in.getButtonDown("FreeRideReload")) {
      Loading::reloadActiveScene(engine());
      return;
    }
    if (in.getButtonDown("FreeRideCamera")) CameraSwitch();
  }
  restTime = rv::MathUtil::moveTowards(restTime, 0.f, dt);
  if (bikeScript) gearst = bikeScript->currentGear;
}

void BikeCameraFreePlay::lateUpdate() {
  if (!target) return;
  const float dt = time().deltaTime;
  if (rv::Camera* cam = gameObject().getComponent<rv::Camera>())
    cam->fieldOfView = fieldOfViewFor(bikeScript ? bikeScript->speed : 0.f);

  if (bikeScript && bikeScript->crash) {
    if (BikerMan) transform().lookAt(BikerMan->position());
    return;
  }
  if (Switch == 0) {
    follow(dt);
    return;
  }
  const auto k = static_cast<std::size_t>(Switch - 1);
  if (k >= cameraSwitchView.size() || !cameraSwitchView[k]) return;
  const rv::Transform& view = *cameraSwitchView[k];
  transform().setPosition(view.position());
  transform().setRotation(rv::Quaternion::lerp(transform().rotation(), view.rotation(), dt * 5.f));
}

void BikeCameraFreePlay::follow(float dt) {
  const float wanted = target->eulerAngles().y + sideAngle();
  const float yaw = smoothDampAngle(transform().eulerAngles().y, wanted, yVelocity, smooth, dt);
  transform().setEulerAngles({Angle, yaw, 0.f});
  const rv::Vector3 pivot = target->position() + rv::Vector3{0.f, height, 0.f};
  const rv::Vector3 back = transform().rotation() * rv::Vector3{0.f, 0.f, -1.f};
  float d = distance;
  if (lineOfSightMask != 0) {
    rv::RaycastHit hit;
    if (rv::PhysicsWorld::of(gameObject()).raycast(pivot, back, distance, lineOfSightMask, hit)) d = hit.distance;
  }
  transform().setPosition(pivot + back * d);
}

void BikeCameraFreePlay::CameraSwitch() {
  if (++Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
  rv::Log::debug("BikeCameraFreePlay: view ", Switch, " of ", cameraSwitchView.size(), Switch == 0 ? " (follow)" : "");
}

void BikeCameraFreePlay::RestBike() {
  if (restTime != 0.f || !myRigidbody) return;
  myRigidbody->addForce({0.f, rightingForce, 0.f});
  // Facing the way the camera looks along the bike: a side view looks 70 degrees off the bike's heading, and the
  // bike is stood up on its heading, not turned across the road.
  const float yaw = transform().eulerAngles().y - (Switch == 0 ? sideAngle() : 0.f);
  const rv::Quaternion upright = rv::Quaternion::euler(0.f, yaw, 0.f);
  myRigidbody->transform().setRotation(upright);
  restTime = rightingCoolDown;
}

void BikeCameraFreePlay::ShowBikeUI() {
  if (bikeScript) gearst = bikeScript->currentGear;
}

void BikeCameraFreePlay::BikeAccelForward(float amount) {
  if (bikeScript) bikeScript->accelFwd = amount;
}

void BikeCameraFreePlay::BikeAccelBack(float amount) {
  if (bikeScript) bikeScript->accelBack = amount;
}

void BikeCameraFreePlay::BikeSteer(float amount) {
  if (bikeScript) bikeScript->steerAmount = amount;
}

void BikeCameraFreePlay::BikeHandBrake(bool on) {
  if (!bikeScript) return;
  BikeInput in = bikeScript->driverInput();
  in.brake = on;
  bikeScript->setDriverInput(in);
}

void BikeCameraFreePlay::BikeShift(bool on) {
  if (!bikeScript) return;
  BikeInput in = bikeScript->driverInput();
  in.shift = on;
  bikeScript->setDriverInput(in);
}

}  // namespace rivora
