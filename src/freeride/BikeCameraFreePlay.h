#pragma once
#include <vector>

#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"

namespace rv {
class Rigidbody;
class Transform;
}  // namespace rv

namespace rivora {

class BikeControl;

/// Free ride's own bike camera, on the scene's main camera: a fixed-pitch follow view behind the bike, or one of
/// the bike's view points, with the entry points that on-screen controls and keys use to drive the bike (G rights
/// it, R restarts the ride, C switches the view). The HUD's camera button swings the follow view 70 degrees to
/// either side of the bike, as it swings the race's chase camera in free ride; its field of view widens with speed.
///
/// The keys are read in the frame step; the camera is placed late in the frame, once the bike has moved.
class BikeCameraFreePlay : public rv::Behaviour<BikeCameraFreePlay> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::BikeCameraFreePlay;
  static constexpr float rightingForce = 500000.f;  ///< N, straight up, for one step
  static constexpr float rightingCoolDown = 2.f;    ///< s before the righting push can be repeated
  static constexpr float targetDelay = 0.3f;        ///< s after the first enable before the bike is taken
  static constexpr float minFieldOfView = 35.f;     ///< degrees, standing still
  static constexpr float maxFieldOfView = 90.f;     ///< degrees, from speed 550

  rv::Transform* target = nullptr;    ///< the player's bike
  rv::Transform* BikerMan = nullptr;  ///< the rider root
  float smooth = 0.3f;                ///< yaw smoothing time, s
  float distance = 5.f;               ///< m behind the pivot
  float height = 1.f;                 ///< m of the pivot above the bike
  float Angle = 20.f;                 ///< fixed pitch, degrees
  std::vector<rv::Transform*> cameraSwitchView;  ///< the bike's view points
  unsigned lineOfSightMask = 0;       ///< layers that bring the camera closer; none by default
  float yVelocity = 0.f;              ///< yaw smoothing state, degrees per second
  float xVelocity = 0.f;
  int Switch = 0;                     ///< 0 follows; k ≥ 1 sits at view point k − 1
  int gearst = 0;                     ///< the bike's gear, copied for the on-screen read-out
  float thisAngle = -150.f;
  float restTime = 0.f;               ///< s left of the righting push's cool-down
  rv::Rigidbody* myRigidbody = nullptr;
  BikeControl* bikeScript = nullptr;

  void onEnable() override;
  void update() override;
  void lateUpdate() override;

  /// Takes the player's bike that the scene assembly created.
  void GetTargetFreePlay();

  // Entry points for on-screen controls.
  void BikeAccelForward(float amount);
  void BikeAccelBack(float amount);
  void BikeSteer(float amount);
  void BikeHandBrake(bool on);
  void BikeShift(bool on);
  /// Next view: follow → view point 1 → … → last view point → follow.
  void CameraSwitch();
  /// Pushes the bike up and stands it upright facing the camera's yaw, at most once every 2 s.
  void RestBike();
  void ShowBikeUI();
  void PoliceLightSwitch() {}

  /// The field of view for a bike speed (km/h): speed ÷ 10 + 35 within 35..90 degrees.
  static float fieldOfViewFor(float speed);
  /// The follow view's yaw offset from the bike's heading that the HUD's camera button has chosen, degrees:
  /// 0 behind, +70 or −70 to a side (the race controller's `camSwitchPos` 0, 1, 2 in free ride).
  static float sideAngle();

 private:
  void follow(float dt);
  bool targetTaken_ = false;
};

}  // namespace rivora
