#pragma once
#include <vector>

#include "core/GameState.h"
#include "loading/SceneEntry.h"
#include "platform/core/Component.h"

namespace rv {
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

class BikeControl;
class SmoothFollow;
class SmoothLookat;

/// The free-ride scene's extras and state changes: the speed lines, shadow and dust on a good device, the camera
/// hand-over during a crash when the scene is seen through the chase pair (the free-ride scene itself is seen
/// through BikeCameraFreePlay, which looks at the fallen rider by itself, so `cameraFollow` and `cameraLookat` stay
/// unset there), pausing, and leaving for the menu.
///
/// It is also the scene's entry: free ride has no riders to introduce (the race's introduction would name a track
/// and five opponents that are not there), so when the loading overlay has counted to 100 % the ride enters Play
/// here, which starts the music and hands the HUD's controls to the player.
class FreePlayController : public rv::Behaviour<FreePlayController>, public SceneEntry {
 public:
  static FreePlayController* instance;
  static constexpr float cameraFieldOfView = 60.f;  ///< degrees, while the chase camera drives the view

  rv::Camera* mainCamera = nullptr;
  rv::AudioSource* engineAudio = nullptr;
  SmoothFollow* cameraFollow = nullptr;
  SmoothLookat* cameraLookat = nullptr;
  bool isSwitchVision = false;
  int trackID = 0, playerMotoID = 0, playerLoadID = 0;
  rv::GameObject* speedEffect = nullptr;
  std::vector<BikeControl*> motoCtrl;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  void autoContinue() override { setState(GameState::Play); }

  /// Moves the scene to `state`: the menu's panels (home page, career map, quick race list, garage) load the menu
  /// through the loading screen; Play and Pause run and stop the ride.
  void setState(GameState state);
  void enableCameraControl();
  void disableCameraControl(rv::Transform& player);
  void enableCameraShake(rv::Transform& player);

 private:
  rv::GameObject* create(const char* path);
  bool initialised_ = false;
};

}  // namespace rivora
