#pragma once
#include "platform/core/Component.h"
#include "race/RaceListener.h"

namespace rv {
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

class SmoothFollow;
class SmoothLookat;

/// What the main camera does in a race: once the race is built it puts the chase camera (`SmoothFollow` and
/// `SmoothLookat` on the main camera) on the player's bike, and it moves the pair through the race. A crash of the
/// player's bike hands the camera to the crash shake; the bike's recovery gives it back; Play and a restart ask
/// for a fresh chase view. Lives on the main camera of the race and free-ride scenes. Field of view in degrees.
class RaceCamera : public rv::Behaviour<RaceCamera>, public RaceListener {
 public:
  /// The field of view the camera control sets whenever it takes the camera or gives it back.
  static constexpr float controlFieldOfView = 60.f;

  RaceCamera() = default;
  RaceCamera(const RaceCamera&) = default;

  // --- found when the race is built ---
  rv::GameObject* mainCamera = nullptr;
  SmoothFollow* cameraFollow = nullptr;
  SmoothLookat* cameraLookat = nullptr;

  /// Gives the camera back to the chase view after a crash: both components on again, placed behind the bike at once.
  void enableCameraControl();
  /// Takes the camera for a crash of the player's bike (root `crashedBike`): the look-at stops, the shake starts.
  void disableCameraControl(rv::Transform& crashedBike);
  void enableCameraShake(rv::Transform& crashedBike);

  // --- the race ---
  void raceBuilt(const GameController& race) override;
  void racePlaying() override;
  void bikesReset() override;
  void bikeCrashed(const BikeControl& bike, rv::Transform& root) override;
  void bikeBackOnTrack(const BikeControl& bike, bool afterCrash) override;

  void awake() override;
  void onDestroy() override;

 private:
  /// Finds the main camera's chase components and puts them on the player's bike.
  void initCameras();
  void setFieldOfView(float degrees);
};

}  // namespace rivora
