#pragma once
#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"

namespace rv {
class Camera;
class Transform;
}  // namespace rv

namespace rivora {

class BikeControl;
class SmoothLookat;

/// Places the main camera around the player's bike, late in the frame: behind it in the chase view (distance,
/// height and field of view grow with speed), above the rider facing backwards while the look-back control is
/// held, swung 70 degrees to either side by the free-ride camera switch, ahead and to the right of the bike once the
/// race is finished, and shaking on the crashed bike for `shakeTime` after a crash. `SmoothLookat` on the same
/// camera turns it.
///
/// Distances and heights in metres (heights above the followed object), angles in degrees, damping rates in 1/s.
class SmoothFollow : public rv::Behaviour<SmoothFollow>, public rv::Engine::DrawPreparer {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::SmoothFollow;
  /// Yaw of the free-ride side views.
  static constexpr float sideViewAngle = 70.f;

  SmoothFollow() = default;
  SmoothFollow(const SmoothFollow&) = default;

  // --- scene values ---
  rv::Transform* target = nullptr;  ///< the followed bike's root
  float distance = 10.f;
  float height = 0.f;
  float heightDamping = 5.f;
  float rotationDamping = 3.f;
  float backAngle = 0.f;  ///< yaw offset: 0 behind, 180 looking back, ±70 the free-ride side views
  float minView = 60.f, maxView = 100.f;  ///< field of view at rest and at top speed
  float minDis = 0.f, maxDis = 0.f;
  float minHeight = 0.f, maxHeight = 0.f;
  float normalHeight = 0.f;      ///< height of a fresh placement and of the showcase view after the finish
  float backVisionHeight = 0.f;  ///< height of the look-back view above the look point
  float shakeDistance = 0.f;     ///< crash shake: metres per second of random walk
  float shakeEuler = 0.f;        ///< crash shake: degrees per second of random walk
  /// The player's comfort settings, read when the camera wakes: how much of the crash shake (0..1) and of the
  /// widening of the view with speed (0..1: 0 keeps `minView` at every speed) are kept.
  float shakeAmount = 1.f;
  float speedViewAmount = 1.f;
  float shakeTime = 1.f;         ///< s
  /// The chase view leads the bike's turn: the camera stands the bike's rate of turn (degrees per second) times
  /// this many seconds ahead of the bike's heading, s, which also covers SmoothLookat's own lag (1 / its damping).
  /// Without it the damped swing trails a turn by the turn rate ÷ `rotationDamping` and the view looks away from
  /// the road the bike turns into.
  float turnLeadSeconds = 0.3f;
  /// The largest lead, degrees.
  float maxTurnLead = 25.f;
  /// Smoothing rate of the measured rate of turn, 1/s: the bike's wobble must not shake the view.
  float turnRateSmoothing = 6.f;
  /// The chase camera keeps this far (m) in front of a wall between the look point and it, and never comes
  /// closer to the look point than `minWallDistance` (m).
  float wallClearance = 0.3f;
  float minWallDistance = 0.8f;
  // Carried with the scene; nothing reads them.
  float stopSpeed = 1.f, MaxSpeedScale = 0.4f, minSpeedScale = 1.f, cameraField = 10.f, speedEffectRatio = 0.f,
        forwardSpeed = 0.f;

  // --- state ---
  BikeControl* myCtrl = nullptr;
  rv::Transform* myTransform = nullptr;
  SmoothLookat* thisLook = nullptr;
  float t = 0.f;  ///< speed ÷ top speed, 0..1
  /// The bike's rate of turn, smoothed, degrees per second (positive turning right).
  float turnRate = 0.f;
  float wantedRotationAngle = 0.f, wantedHeight = 0.f, currentRotationAngle = 0.f, currentHeight = 0.f;
  rv::Quaternion currentRotation;
  bool hasInitBackVision = false;
  bool hasInitNormalPos = false;
  bool isShake = false;

  /// Follows the player's bike from the scene assembly and places the camera behind it.
  void init();
  /// Puts the camera behind the target at `distance`, `normalHeight` up, looking at the look point, at once.
  void initPos();
  /// Back to a fresh chase view: no shake, both camera components enabled, look-back released.
  void reset();
  /// Rides with `crashed` (the camera becomes its child) and shakes until `endShake`, `shakeTime` later.
  void startShake(rv::Transform& crashed);
  /// Leaves the crashed bike, stops following (the race camera gives control back once the bike is on the track
  /// again) and has the HUD fade the screen out.
  void endShake();
  /// The camera's field of view, when the camera object has a Camera.
  void setFieldOfView(float degrees);

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;
  /// The chase view is kept clear of walls for a frame that is drawn: a race no one watches casts no wall ray.
  void prepareDraw() override;
  /// Before what faces the camera (trees turned towards it) looks where it stands.
  int drawOrder() const override { return -10; }

 private:
  void chaseStep(float dt);
  void initBackVision();
  void backVisionStep(float dt);
  void showcaseStep(float dt);
  void shakeStep(float dt);
  /// The look point of `SmoothLookat`, or the target itself when there is none.
  rv::Transform& lookPoint() const;
  void placeBehind(float yaw, float y);
  /// Measures the bike's rate of turn over the frame of `dt` s.
  void measureTurn(float dt);
  /// Pulls the camera in along the line from the look point when the track's static geometry (a barrier, a
  /// wall, a bank) stands between the two, so that the bike is never hidden behind it.
  void keepClearOfWalls();

  rv::Camera* camera_ = nullptr;
  const rv::Transform* missingCtrlReported_ = nullptr;  // the target whose missing controller was last reported
  float lastYaw_ = 0.f;  // the target's yaw at the last measure, degrees
  bool wallsDue_ = false;  // the chase view moved since it was last kept clear of walls
};

}  // namespace rivora
