#include "camera/RaceCamera.h"

#include "bike/BikeControl.h"
#include "camera/SmoothFollow.h"
#include "camera/SmoothLookat.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "race/GameController.h"

namespace rivora {

void RaceCamera::awake() { RaceListener::add(*this); }

void RaceCamera::onDestroy() { RaceListener::remove(*this); }

void RaceCamera::raceBuilt(const GameController& race) {
  // The track-length test rides without the race's wiring: the chase camera follows its scene target by itself.
  if (race.testTrackLength && !GameController::isFreePlay) return;
  initCameras();
}

void RaceCamera::initCameras() {
  rv::Camera* camera = rv::Camera::main(engine());
  mainCamera = camera ? &camera->gameObject() : engine().findWithTag("MainCamera");
  cameraFollow = mainCamera ? mainCamera->getComponent<SmoothFollow>() : nullptr;
  cameraLookat = mainCamera ? mainCamera->getComponent<SmoothLookat>() : nullptr;
  // The look point first: the chase camera's first placement turns the camera towards it.
  if (cameraLookat) cameraLookat->init();
  if (cameraFollow) cameraFollow->init();
}

void RaceCamera::racePlaying() {
  if (cameraLookat) cameraLookat->setEnabled(true);
  if (cameraFollow) cameraFollow->hasInitNormalPos = false;
}

void RaceCamera::bikesReset() {
  if (cameraFollow) cameraFollow->reset();
  if (cameraLookat) cameraLookat->reset();
}

void RaceCamera::bikeCrashed(const BikeControl& bike, rv::Transform& root) {
  if (!bike.isAI) disableCameraControl(root);
}

void RaceCamera::bikeBackOnTrack(const BikeControl& bike, bool /*afterCrash*/) {
  if (!bike.isAI) enableCameraControl();
}

// Vertical degrees; the main camera object carries its Camera once the renderer registers one.
void RaceCamera::setFieldOfView(float degrees) {
  if (rv::Camera* c = mainCamera ? mainCamera->getComponent<rv::Camera>() : nullptr) c->fieldOfView = degrees;
}

void RaceCamera::enableCameraControl() {
  if (cameraLookat) cameraLookat->setEnabled(true);
  setFieldOfView(controlFieldOfView);
  if (!cameraFollow) return;
  cameraFollow->setEnabled(true);
  cameraFollow->hasInitNormalPos = false;
  cameraFollow->initPos();
}

void RaceCamera::disableCameraControl(rv::Transform& crashedBike) {
  if (cameraLookat) cameraLookat->setEnabled(false);
  enableCameraShake(crashedBike);
  setFieldOfView(controlFieldOfView);
}

void RaceCamera::enableCameraShake(rv::Transform& crashedBike) {
  if (cameraFollow) cameraFollow->startShake(crashedBike);
  setFieldOfView(controlFieldOfView);
}

}  // namespace rivora
