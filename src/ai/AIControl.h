#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "ai/BendSpeedPlan.h"
#include "bike/BikeInput.h"
#include "bike/LaneDriver.h"
#include "core/CurrentRoad.h"
#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace rv {
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace rv

namespace rivora {

class BikeControl;

/// The driver of one AI bike (and of the player's bike once its race is over). It never moves the bike: each fixed
/// step it works out `steer`, `accel` and `isBrake`, which with its boost request `shift` make the driver input
/// (`driverInput`) that the bike manager hands to the bike's `BikeControl`.
/// It follows one of the three waypoint lanes towards the waypoint ahead, swerves round a bike in front, brakes for
/// obstacles, tight bends, braking zones and overspeed, slows or speeds up against the player (rubber band), puts
/// itself back on its lane when stuck and boosts at marked places.
///
/// Units: speeds are `BikeControl::speed` units (`BikeControl::speedPerMetrePerSecond` per m/s), distances m,
/// angles degrees, times s.
class AIControl : public rv::Behaviour<AIControl>, public LaneDriver {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::AIControl;

  AIControl() = default;
  AIControl(const AIControl&) = default;

  bool fromPlayer = false;
  bool brakeByCol = false;
  CurrentRoad currentRoad = CurrentRoad::Mid;
  CurrentRoad originRoad = CurrentRoad::Mid;

  // --- outputs ---
  float steer = 0.f;
  float accel = 0.f;
  bool isBrake = false;  ///< the bike's brake flag: set only to hold a nearly stopped bike (see `braking`)
  /// The driver brakes this step (overspeed, braking zone, boxed in, something ahead, too much steering at speed);
  /// it does so through `accel` −1, both brakes.
  bool braking = false;
  /// Boost requested: set for 5 s by a boost volume. A driver taking a bike over starts from the request the bike
  /// already has.
  bool shift = false;
  /// The outputs as the record the bike manager hands to the bike.
  BikeInput driverInput() const { return {steer, accel, isBrake, shift}; }

  // --- the lane: the three lanes and the bends are the bike's (`motoCtrl->progress`); its cursors copied ---
  int currentTargetCursor = 1;
  int previousPoint = 0;
  int next2Point = 0;
  rv::Vector3 pointLocalPos;  ///< the target in the frame of `boxCol`

  float aiMaxSpeed = 150.f;  ///< brakes above this + 30
  BikeControl* motoCtrl = nullptr;
  rv::Vector3 originPos;
  rv::Vector3 originAngle;
  rv::Transform* boxCol = nullptr;  ///< the body collider node, the steering frame; the bike's root when unset

  // --- rubber band ---
  bool speedChange = false;
  float speedChangeRatio = 0.2f;
  /// Per difficulty 1..3, in waypoints of lead over the player.
  std::array<float, 3> startReduceSpeedIndex{0.1f, 1.5f, 2.f};
  std::array<float, 3> startRemainSpeedIndex{-1.f, -0.5f, -0.2f};
  std::array<float, 3> startAddSpeedIndex{-2.f, -1.f, -0.6f};
  /// The rubber band's last decision as a factor on `LimitForwardSpeed` (1 − ratio, 1 or 1 + ratio).
  float bandSpeedFactor = 1.f;

  // --- stuck detection ---
  float stopSpeed = 1.f;
  float stopDeltaMove = 0.001f;  ///< m² per step
  float staticTime = 1.f;
  float hasStopTime = 0.f;
  rv::Vector3 oldPos;
  rv::Vector3 deltaMove;
  bool startReset = false;
  int stuckResets = 0;  ///< times this bike was put back on its lane (race reports)

  // --- layer masks ---
  unsigned roadLayer = 1u << rv::Layers::Road;
  unsigned brakeLayer = 0u;  ///< nothing until the template names the obstacles
  unsigned motoLayer = (1u << rv::Layers::Moto) | (1u << rv::Layers::PlayerMoto);
  std::vector<rv::MeshRenderer*> renders;

  // --- tuning and lane-change state ---
  float targetAcccel = 1.f;
  float slowDownSteer = 0.8f;
  float benRoadSpeedRatio = 0.8f;
  CurrentRoad tempRoad = CurrentRoad::Mid;
  float roadInternal = 30.f;
  float distanceDiff = -5.f;  ///< m²
  float brakeDis = 10.f;
  float lowBrakeDis = 10.f;
  float mediumBrakeDis = 15.f;
  float highBrakeDis = 30.f;
  float rayForwardDis = 20.f;
  bool notBrake = true;
  bool noForwardMoto = true;
  bool isChangeRoad = false;
  bool willChangeRoad = true;
  bool cannotChangeRoad = false;
  float targetAngle = 0.f;
  float tempSteerAngle = 0.f;

  // --- scratch values of the steps ---
  rv::RaycastHit hit;
  rv::Vector3 tempWayPoint;
  rv::Vector3 tempPos;
  rv::Vector3 tempTarget;
  rv::Vector3 tempPrevious;
  rv::Vector3 tempPosInReset;
  rv::Vector3 motoPos;
  rv::Vector3 previousToMoto;
  rv::Vector3 targetToPrevious;
  float motoToPreviousDis = 0.f;
  float previousToCurrentDis = 0.f;
  float isoToPreviousDis = 0.f;
  rv::Vector3 tempTargetInOA;
  rv::Vector3 tempPreviousInOA;
  rv::Vector3 direction;
  float distance = 0.f;

  // --- bends: the speed plan of the middle lane and the aim point of the steering ---
  float bendGrip = 6.f;        ///< m/s² of cornering the plan counts on
  float bendBraking = 7.f;     ///< m/s² of braking the plan counts on
  float bendCoastMargin = 3.f;  ///< speed units over the plan that only close the throttle; beyond, the brakes
  float aimSeconds = 0.45f;    ///< the aim point is this far ahead along the lane at the bike's speed...
  float minAimDistance = 7.f;  ///< ...and never nearer than this, m
  float maxAimDistance = 28.f;  ///< ...nor further, m
  float fallenBelowLane = 2.5f;  ///< m below the lane: off the road surface, put back on the lane
  float wheelBase = 1.3f;      ///< m, from the bike's wheel colliders at `init`
  BendSpeedPlan bendPlan;
  bool bendBrake = false;  ///< over the bend plan this step

  // --- carried, not read ---
  float bendRoadTargetAccel = 0.5f;
  float wantedSteer = 0.f;
  float steerLerpSpeed = 0.5f;

  // --- operations ---
  /// Takes the bike's pose, cursors and boost request, plans the bends of its middle lane and starts the 10 s grace
  /// without obstacle braking or lane logic.
  void init(bool isFromPlayer);
  /// Back to the start pose and lane for a restarted race, with a new grace period.
  void reset();
  /// Re-chooses the lane from where the bike is: a clearly nearer lane whose side is free, taken once its
  /// stretch ahead holds no bike.
  void getCurrentRoad() override;
  /// This bike's progress minus the player's, in waypoints.
  float getPointIndexToPlayer();
  /// Ends the grace period.
  void setCanBrake();
  /// Ends a boost started by a boost volume.
  void SetShiftFalse();

  // --- steps of the physics step, public so that each can be checked on its own ---
  void setRayLengths();
  void avoidObstacle();
  void changeRoad();
  void calculateSteer();
  void calculateSpeedCtrl();
  void changeMaxSpeed();
  void resetAIPos();
  /// The fastest speed (speed units) the bend plan allows where the bike is now.
  float bendSpeedLimit() const;
  /// The current lane's height level with `pos`, between the waypoints behind and ahead, m.
  float laneHeightAt(const rv::Vector3& pos) const;
  /// The point on the current lane `metres` ahead of the bike, walking from the waypoint it heads for.
  rv::Vector3 aimPoint(float metres) const;
  /// The lane's point at index `k`; where the bike is when the lane has no such point.
  rv::Vector3 lanePoint(CurrentRoad lane, int k) const;
  /// The bike's point list of `lane`: the middle one for a side lane that does not match it, none without a bike.
  const std::vector<rv::Vector3>& laneOf(CurrentRoad lane) const;
  rv::Vector3 getCurrentTarget() const { return lanePoint(currentRoad, currentTargetCursor); }
  rv::Vector3 getPreviousPoint() const { return lanePoint(currentRoad, previousPoint); }
  /// Whether a bike is on the straight from `a` to `b`.
  bool existMotoIn(const rv::Vector3& a, const rv::Vector3& b);

  // --- engine callbacks ---
  void fixedUpdate() override;
  void onTriggerEnter(rv::Collider& other) override;

 private:
  void copyCursors();
  /// A ray that never hits this bike's own colliders.
  bool cast(const rv::Vector3& origin, const rv::Vector3& dir, float length, unsigned mask);
  /// A ray straight ahead from 0.5 above the bike; answered from this step's earlier look when it covers it.
  bool castForward(float length, unsigned mask);
  bool laneFree(CurrentRoad lane);
  void showRenders(bool on);

  rv::Rigidbody* myRigidbody_ = nullptr;
  struct ForwardLook {
    bool valid = false;
    std::int64_t step = 0;  ///< the physics step it was cast in
    unsigned mask = 0u;
    rv::Vector3 origin, dir;
    float length = 0.f;
    bool hit = false;
    float distance = 0.f;
  };
  ForwardLook forwardLook_;
};

}  // namespace rivora
