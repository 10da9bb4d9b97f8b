#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class AudioSource;
class GameObject;
class Transform;
class UILabel;
}  // namespace rv

namespace rivora {

class VRTriggerBox;

/// The VR ride's rider rig: the transform that carries the cameras and the first-person bike. It rides forward by
/// itself (cruise, boost, braking on the barriers), steers and banks from `VRInputController::ratioX`, tests its
/// trigger box against the ride's volumes, keeps the HUD, and decides when traffic, coins and oil are placed.
///
/// Distances are in world units (metres), speeds in units per second, angles in degrees. Everything runs once per
/// rendered frame; the roll runs late in the frame, after the rig has moved.
class VRCameraController : public rv::Behaviour<VRCameraController> {
 public:
  static VRCameraController* instance;

  // Fields in the ride's own order (scene: from the scene; state: run-time only).
  float height = 1.2f;  ///< scene: height of the rig above the road, applied at start
  rv::Transform* moveDirTrans = nullptr;  ///< scene: carries the heading used for motion
  float motorAcc = 8.f;                   ///< scene: acceleration below maxSpeed, units/s²
  float maxSpeed = 30.f;                  ///< scene: cruising speed, units/s
  float brakeAccWhenCollider = 20.f;      ///< scene: deceleration while touching a barrier, units/s²
  float minSpeed = 20.f;                  ///< start speed and lower bound of barrier braking, units/s
  float currentSpeed = 0.f;               ///< state, units/s
  rv::Vector3 moveDirection = rv::Vector3::forward();  ///< direction of the last step
  bool isCollidLeftSide = false;
  bool isCollideRightSide = false;
  rv::Transform* thisTransform = nullptr;
  rv::Vector3 deltaMove;                  ///< displacement of the last step, units
  float maxAngleY = 20.f;                 ///< largest heading, degrees
  rv::Vector3 originPos;                  ///< rig position after start; restored by reset
  float motoMaxAnglez = 10.f;             ///< largest roll of the first-person bike, degrees
  float motoAngleLerpzSpeed = 5.f;        ///< blend rate of that roll, per second
  rv::Transform* motoBackUI = nullptr;    ///< scene: the first-person bike picture
  rv::UILabel* speedLabel = nullptr;
  rv::UILabel* disLabel = nullptr;
  rv::UILabel* coinLabel = nullptr;
  float maxSpeedWhenAddOil = 100.f;       ///< boosted speed, units/s
  float maxPitch = 1.2f;                  ///< engine pitch at the boosted speed
  float minPitch = 0.6f;                  ///< engine pitch at minSpeed
  float pitchK = 0.f, pitchB = 0.f;       ///< state: the pitch line, pitch = pitchB + speed × pitchK
  bool canSpawnAiCar = false;             ///< state: a traffic wave is due (the spawner clears it)
  float hasPassDis = 0.f;                 ///< state: distance since the last traffic wave
  float spawnAiDis = 20.f;                ///< distance between traffic waves
  std::array<float, 3> spawnAiDisDiffStage{20.f, 15.f, 10.f};  ///< spawnAiDis for stages 0, 1, 2
  bool isPlayCrashAnim = false;
  float cameraRotateSpeedWhenCrash = 10.f;  ///< crash spin rate, degrees/s
  bool hasStop = false;                     ///< state: the run has ended
  float shakeTime = 0.5f;                   ///< seconds of camera shake after a crash
  float hasShakeTime = 0.f, anglex = 0.f, angleyz = 0.f;
  float setCoinDis = 200.f;                 ///< distance between coins
  float setCoinDisCount = 0.f;
  std::array<float, 4> roadPos{26.f, 31.f, 36.f, 41.f};  ///< x of the four lane centres
  rv::AudioSource* background = nullptr;
  rv::AudioSource* engineAudio = nullptr;
  rv::AudioSource* crashAudio = nullptr;
  rv::AudioSource* coinSound = nullptr;
  float leftOffsetSpeed = 1.f;              ///< sideways drift to the left with no steering, units/s
  rv::GameObject* speedEffect = nullptr;    ///< speed lines shown during a boost
  float setOilTime = 10.f;                  ///< seconds between oil cans
  float hasPassSetOilTime = 0.f;
  rv::Transform* playerCamera = nullptr;
  rv::Transform* skyCamera = nullptr;
  float rotateDamping = 5.f;                ///< blend rate of the camera roll, per second
  float maxOffsetAnglz = 10.f;              ///< largest camera roll, degrees
  float wantedAnglez = 0.f, wantedMotoAnglez = 0.f, currentAnglez = 0.f, currentMotoAnglez = 0.f;
  float shakeDistance = 0.5f;               ///< scene: crash shake of the position, units/s
  float shakeEuler = 30.f;                  ///< scene: crash shake of the angles, degrees/s
  bool isOilReduceSpeed = false;
  float oilMaxSpeedTime = 5.f;              ///< seconds the boost is held
  float tempRatio = 0.f, wantedAngle = 0.f;
  float turnSpeed = 10.f;                   ///< heading blend rate, per second
  rv::Transform* fakeTransForTurn = nullptr;  ///< scene: pivot whose yaw is the smoothed heading
  bool isAddOilSpeed = false;
  rv::GameObject* coinObj = nullptr;        ///< coin indicator shown after a pick-up
  float hideCoinTime = 0.f;
  rv::GameObject* uiPlay = nullptr;         ///< the riding HUD
  int currentCoin = 0;

  /// The rig's own trigger box (found on the rig when the scene names none).
  VRTriggerBox* triggerBox = nullptr;

  int crashes = 0;  ///< state: cars hit since the scene started
  int oilCans = 0;  ///< state: oil cans taken in this run

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

  /// The floating origin: the rig moves back by `deltaPosz` along world forward.
  void setOriginPos(float deltaPosz);
  void reset();
  void stopPlayCrash();
  void showComplete();
  void hideComplete();
  /// The boost timer: `oilMaxSpeedTime` after a can, the boost ends and the speed falls back.
  void startReduceSpeed();

  /// "000" then "km/h": the speed × 1.5, rounded half away from zero, at least three digits (30 → "045km/h").
  static void formatSpeed(float speed, std::string& out);

  // The ride's trigger events, by the volume's tag.
  void onRideTriggerEnter(const rv::GameObject& other);
  void onRideTriggerExit(const rv::GameObject& other);

 private:
  void crashStep(float dt);
  void shake(float dt);
  void testTriggers();
  void gatherTriggers();
  void placeOil();
  void showDistance();
  void showCoins();

  std::vector<VRTriggerBox*> triggers_;  // the ride's volumes, gathered once every pool and the road exist
  bool gathered_ = false;
};

}  // namespace rivora
