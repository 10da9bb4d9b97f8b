#pragma once
// A bare engine with the race controller (in its track-length test mode, so it builds no race), a player's bike
// with its look point, the main camera with its chase components and its race camera, and a stand-in for the HUD
// that steers as a test says, for the camera and minimap tests.
#include <memory>

#include "bike/BikeControl.h"
#include "camera/CameraComponents.h"
#include "camera/CameraHud.h"
#include "camera/RaceCamera.h"
#include "camera/SmoothFollow.h"
#include "camera/SmoothLookat.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"

namespace rivora::test {

// The HUD as the camera sees it: a steering value and a count of the fades asked for.
struct HudStandIn : CameraHud {
  float steering = 0.f;
  int blackScreens = 0;
  float steeringRatio() const override { return steering; }
  void setToBlackScreen() override { ++blackScreens; }
};

struct CameraRig {
  static constexpr float dt = 0.02f;
  static constexpr float topSpeed = 200.f;
  static constexpr float lookHeight = 1.7f;

  rv::ComponentRegistry registry;
  rv::Engine engine;
  GameController* gc = nullptr;
  rv::GameObject* bike = nullptr;
  BikeControl* ctrl = nullptr;
  rv::Transform* look = nullptr;
  rv::GameObject* cameraObject = nullptr;
  rv::Camera* camera = nullptr;
  SmoothFollow* follow = nullptr;
  SmoothLookat* lookat = nullptr;
  RaceCamera* raceCamera = nullptr;
  HudStandIn hud;

  CameraRig() {
    CameraHud::current = &hud;
    registerCameraComponents(registry);
    registry.applyExecutionOrder(engine);
    engine.setExecutionOrder<GameController>(GameController::executionPriority);
    gc = engine.createObject("GameController").addComponent<GameController>();
    gc->testTrackLength = true;

    // The bike's controller is only read (speed and top speed), never run: it has no wheels or body to drive.
    bike = &engine.createObject("playerMoto");
    {
      rv::LogCapture quiet;
      ctrl = bike->addComponent<BikeControl>();
    }
    ctrl->setEnabled(false);
    ctrl->bikeSetting.LimitForwardSpeed = topSpeed;
    look = &engine.createObject("cameraLookTarget", &bike->transform()).transform();
    look->setLocalPosition({0.f, lookHeight, 0.f});
    placeBike({10.f, 3.f, 20.f}, 30.f);
    SceneLoader::playerMoto = bike;

    engine.beginConstruction();
    cameraObject = &engine.createObject("MainCamera");
    cameraObject->setTag("MainCamera");
    camera = cameraObject->addComponent<rv::Camera>();
    lookat = cameraObject->addComponent<SmoothLookat>();
    follow = cameraObject->addComponent<SmoothFollow>();
    raceCamera = cameraObject->addComponent<RaceCamera>();
    engine.endConstruction();
    lookat->rotationSpeed = 3.f;
    follow->distance = 4.5f;
    follow->minDis = 4.5f;
    follow->maxDis = 6.f;
    follow->minHeight = 1.8f;
    follow->maxHeight = 2.4f;
    follow->normalHeight = 2.f;
    follow->backVisionHeight = 0.3f;
    follow->shakeDistance = 3.f;
    follow->shakeEuler = 60.f;
    raceCamera->mainCamera = cameraObject;
    raceCamera->cameraFollow = follow;
    raceCamera->cameraLookat = lookat;
    engine.frame(dt);  // the controller's start
    // As the race camera does once a race is built: the look point first, then the first placement.
    lookat->init();
    follow->init();
  }
  ~CameraRig() {
    SceneLoader::reset();
    GameController::isFreePlay = false;
    if (CameraHud::current == &hud) CameraHud::current = nullptr;
  }
  CameraRig(const CameraRig&) = delete;
  CameraRig& operator=(const CameraRig&) = delete;

  void placeBike(const rv::Vector3& p, float yaw) {
    bike->transform().setPositionAndRotation(p, rv::Quaternion::euler(0.f, yaw, 0.f));
  }
  /// Frames as a window runs them: each one drawn (what the renderer asks of the engine first), or not drawn, as in
  /// a headless race.
  void run(int frames, bool drawn = true) {
    for (int i = 0; i < frames; ++i) {
      engine.frame(dt);
      if (drawn) engine.prepareDraw();
    }
  }
  rv::Transform& cam() const { return cameraObject->transform(); }
  rv::Vector3 bikePos() const { return bike->transform().position(); }
  float bikeYaw() const { return bike->transform().eulerAngles().y; }
};

}  // namespace rivora::test
