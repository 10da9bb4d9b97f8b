#pragma once
#include <array>
#include <string>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

/// The VR ride's scene controller: the score (the distance ridden), the difficulty stage, the floating origin that
/// keeps positions small, the back key, and the restart of the ride.
class VRGameController : public rv::Behaviour<VRGameController> {
 public:
  static VRGameController* instance;
  /// The scene the back key returns to, through the VR loading scene.
  static constexpr const char* menuSceneName = "MainMenu";

  float aiMoveSpeed = 15.f;           ///< speed of every traffic car, units/s
  rv::AnimationCurve directionCtrl;   ///< steering ratio → steering factor (scene; the ratio itself when empty)
  rv::Transform* moto = nullptr;      ///< the rider rig, from VRCameraController.instance at start
  std::array<rv::Transform*, 2> roadSide{};  ///< the left and right barriers, from `roadSidePaths`
  std::array<std::string, 2> roadSidePaths;  ///< scene paths of the two barriers
  float maxPosz = 10000.f;            ///< distance after which the world is shifted back, units
  int currentRoadIndex = 0;           ///< difficulty stage: number of shifts so far
  float currentScore = 0.f;           ///< distance ridden in this run, units
  rv::GameObject* uicomplete = nullptr;  ///< the completion panel (scene)

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  /// Restarts the ride: stage and score, traffic, the rig, the road, the barriers, coins and cans.
  void reset();
  /// The floating origin: every part of the ride moves back by `maxPosz` and the stage goes up.
  void shiftOrigin();
  /// The back key: back to the menu through the VR loading scene, telling the menu where it comes from.
  void leaveToMenu();
};

}  // namespace rivora
