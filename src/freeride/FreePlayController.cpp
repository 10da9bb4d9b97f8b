#include "freeride/FreePlayController.h"

#include "bike/FXManager.h"
#include "bike/Shadow.h"
#include "camera/SmoothFollow.h"
#include "camera/SmoothLookat.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "loading/Loading.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/SceneLoader.h"
#include "sound/AudioController.h"
#include "ui/UIControlInPlay.h"
#include "ui/UIPlay.h"

namespace rivora {

FreePlayController* FreePlayController::instance = nullptr;

void FreePlayController::awake() {
  instance = this;
  SceneEntry::current = this;
}

void FreePlayController::onDestroy() {
  if (instance == this) instance = nullptr;
  if (SceneEntry::current == this) SceneEntry::current = nullptr;
}

rv::GameObject* FreePlayController::create(const char* path) {
  // The extras are optional scenery: a build without them rides on without.
  if (!engine().hasResources() || !engine().resources().exists(typeid(rv::Prefab), path)) return nullptr;
  auto prefab = engine().resources().load<rv::Prefab>(path);
  return prefab ? prefab->instantiate(engine(), engine().registry()) : nullptr;
}

void FreePlayController::onEnable() {
  if (initialised_) return;
  initialised_ = true;
  // The HUD and the rider introduction are initialised by the race controller's free-ride start, once.
  if (!GlobalData::isGoodDevice) return;
  if (rv::GameObject* shadow = create("gameResources/motoShadow"))
    if (auto* s = shadow->getComponent<Shadow>()) s->init(SceneLoader::playerMoto);
  create("gameResources/FXManager");
  speedEffect = create("gameResources/Effect_Speed");
  if (speedEffect && mainCamera) {
    speedEffect->transform().setParent(&mainCamera->transform(), false);
    speedEffect->transform().setLocalPosition({0.01f, 0.4f, 1.9f});
    speedEffect->transform().setLocalRotation({});
  }
}

void FreePlayController::setState(GameState state) {
  GlobalData::previousState = GlobalData::gameState;
  GlobalData::gameState = state;
  switch (state) {
    case GameState::HomePage:  // leaving free ride opens the home page (the menu's panels never come back here)
    case GameState::CareerUI:
    case GameState::QuickStart:
    case GameState::SelectMoto: Loading::loadLevel(engine(), "MainMenu"); break;
    case GameState::Play:
      engine().time().timeScale = 1.f;
      isSwitchVision = false;
      if (cameraLookat) cameraLookat->setEnabled(true);
      if (cameraFollow) cameraFollow->hasInitNormalPos = false;
      if (GlobalData::isGoodDevice && AudioController::instance &&
          !AudioController::instance->isPlaying(AudioType::BackGroundMusicInPlay))
        AudioController::instance->play(AudioType::BackGroundMusicInPlay);
      if (UIControlInPlay::instance) UIControlInPlay::instance->showUIPlay();
      if (UIPlay::instance) UIPlay::instance->enableControl();
      break;
    case GameState::Pause:
      engine().time().timeScale = 0.f;
      GameData::saveData();
      if (UIControlInPlay::instance) UIControlInPlay::instance->showPause();
      if (engineAudio && engineAudio->isPlaying()) engineAudio->stop();
      if (AudioController::instance) AudioController::instance->stopAll();
      break;
    default: break;
  }
}

void FreePlayController::enableCameraControl() {
  if (cameraFollow) {
    cameraFollow->setEnabled(true);
    cameraFollow->hasInitNormalPos = false;
  }
  if (cameraLookat) cameraLookat->setEnabled(true);
  if (mainCamera) mainCamera->fieldOfView = cameraFieldOfView;
  if (cameraFollow) cameraFollow->initPos();
}

void FreePlayController::disableCameraControl(rv::Transform& player) {
  if (cameraLookat) cameraLookat->setEnabled(false);
  enableCameraShake(player);
}

void FreePlayController::enableCameraShake(rv::Transform& player) {
  if (cameraFollow) cameraFollow->startShake(player);
  if (mainCamera) mainCamera->fieldOfView = cameraFieldOfView;
}

}  // namespace rivora
