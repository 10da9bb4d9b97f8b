#include "ai/AIControl.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/LaneRecovery.h"
#include "bike/RaceStatus.h"
#include "bike/TrackProgress.h"
#include "core/LaneWalker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/MeshRenderer.h"

namespace rivora {

namespace {

using rv::MathUtil;
using rv::Vector3;

constexpr float GRACE_SECONDS = 10.f;  // after the start, no obstacle braking and no lane logic
constexpr float AI_BOOST_SECONDS = 5.f;
constexpr float RAY_LIFT = 0.5f;        // m above the bike or the lane line that the lane rays run at
constexpr float GOT_GOING_SPEED = 5.f;  // stuck detection starts once the bike has been this fast
constexpr float FALLEN_HEIGHT = -1000.f;
constexpr float RESPAWN_LIFT = 0.1f;
constexpr float LOW_SPEED = 50.f;
constexpr float HIGH_SPEED = 100.f;
constexpr float OVERSPEED_MARGIN = 30.f;
constexpr float ZONE_BRAKE_SPEED = 100.f;  // a braking zone counts only above this
constexpr float WRONG_WAY_MAX_SPEED = 20.f;
constexpr float TILTED_SPEED_RATIO = 0.8f;
constexpr float NEAR_TARGET = 10.f;  // m: this close to the waypoint ahead, the lane is not re-chosen
constexpr float RECOVERY_DROP = 1.f;
constexpr float RECOVERY_GROUND_RAY = 10.f;
constexpr float CREEP_SPEED = 5.f;     // below this a braking driver only closes the throttle

Vector3 raised(const Vector3& p) { return p + Vector3::up() * RAY_LIFT; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Start and restart

void AIControl::init(bool isFromPlayer) {
  fromPlayer = isFromPlayer;
  myRigidbody_ = gameObject().getComponent<rv::Rigidbody>();
  notBrake = true;
  invoke("setCanBrake", GRACE_SECONDS, [this] { setCanBrake(); });
  willChangeRoad = true;
  originPos = transform().position();
  originAngle = transform().eulerAngles();
  isBrake = false;
  braking = false;
  steer = 0.f;
  accel = 0.f;
  pointLocalPos = Vector3::zero();
  renders.clear();
  gameObject().getComponentsInChildren<rv::MeshRenderer>(renders, true);

  if (!motoCtrl) motoCtrl = gameObject().getComponent<BikeControl>();
  if (!motoCtrl) {
    rv::Log::error("AIControl on \"", gameObject().name(), "\": no BikeControl on the bike; the driver does nothing");
    return;
  }
  shift = motoCtrl->driverInput().shift;
  copyCursors();
  originRoad = currentRoad;
  bendPlan.build(motoCtrl->progress.mWayPoints, bendGrip, bendBraking);
  const rv::WheelCollider* front = motoCtrl->wheels[0].collider;
  const rv::WheelCollider* rear = motoCtrl->wheels[1].collider;
  if (front && rear) {
    const float b = Vector3::distance(front->transform().position(), rear->transform().position());
    if (b > 0.3f) wheelBase = b;
  }
}

void AIControl::reset() {
  cancelInvoke();
  notBrake = true;
  invoke("setCanBrake", GRACE_SECONDS, [this] { setCanBrake(); });
  isBrake = false;
  braking = false;
  steer = 0.f;
  accel = 0.f;
  currentRoad = originRoad;
  currentTargetCursor = 1;
  previousPoint = 0;
  pointLocalPos = Vector3::zero();
  transform().setPositionAndRotation(originPos, rv::Quaternion::euler(originAngle));
  startReset = false;
  noForwardMoto = true;
  isChangeRoad = false;
  willChangeRoad = true;
  cannotChangeRoad = false;
  bandSpeedFactor = 1.f;
}

void AIControl::setCanBrake() { notBrake = false; }

void AIControl::SetShiftFalse() { shift = false; }

// ---------------------------------------------------------------------------------------------------------------
// The physics step

void AIControl::copyCursors() {
  const TrackProgress& track = motoCtrl->progress;
  currentTargetCursor = track.currentTargetCursor;
  previousPoint = track.previousTargetCursor;
  next2Point = currentTargetCursor + 2;
  if (next2Point >= track.wayPointsCount) next2Point -= track.wayPointsCount;
}

void AIControl::fixedUpdate() {
  if (!RaceStatus::current || !RaceStatus::current->raceStarted() || !motoCtrl) return;
  const float dt = time().deltaTime;
  const float speed = motoCtrl->speed;

  copyCursors();
  // The steering aims some way along the lane rather than at the waypoint just ahead (2 to 12 m away), which at
  // speed turned every lane change and every bend into a swerve.
  rv::Transform& frame = boxCol ? *boxCol : transform();
  const float aim =
      MathUtil::clamp(speed / BikeControl::speedPerMetrePerSecond * aimSeconds, minAimDistance, maxAimDistance);
  pointLocalPos = frame.inverseTransformPoint(aimPoint(aim));

  if (!startReset && speed > GOT_GOING_SPEED) startReset = true;
  const Vector3 pos = transform().position();
  deltaMove = pos - oldPos;
  oldPos = pos;
  if (startReset && (speed < stopSpeed || deltaMove.sqrMagnitude() < stopDeltaMove))
    hasStopTime += dt;
  else
    hasStopTime = 0.f;
  if (hasStopTime >= staticTime) resetAIPos();

  // Through the road or over a barrier: back on the lane as soon as the bike drops below the road, rather than
  // after a fall of a kilometre. The road's height here is the lane's, between the waypoints behind and ahead.
  const Vector3 now = transform().position();
  if (!motoCtrl->crash && now.y >= FALLEN_HEIGHT && now.y < laneHeightAt(now) - fallenBelowLane) resetAIPos();

  if (transform().position().y < FALLEN_HEIGHT) {
    if (myRigidbody_) {
      myRigidbody_->setVelocity(Vector3::zero());
      myRigidbody_->setAngularVelocity(Vector3::zero());
    }
    transform().setPositionAndRotation(originPos + Vector3::up() * RESPAWN_LIFT, rv::Quaternion::euler(originAngle));
  }

  setRayLengths();
  const std::vector<bool>& bends = motoCtrl->progress.isBendRoad;
  auto bend = [&bends](int k) {
    return k >= 0 && k < static_cast<int>(bends.size()) && bends[static_cast<std::size_t>(k)];
  };
  if (!bend(next2Point) && !bend(currentTargetCursor) && !bend(previousPoint))
    avoidObstacle();
  else if (noForwardMoto && !isChangeRoad)
    getCurrentRoad();
  calculateSteer();
  calculateSpeedCtrl();
}

void AIControl::setRayLengths() {
  const float speed = motoCtrl ? motoCtrl->speed : 0.f;
  brakeDis = speed < LOW_SPEED ? lowBrakeDis : speed > HIGH_SPEED ? highBrakeDis : mediumBrakeDis;
  rayForwardDis = brakeDis + 10.f;
}

// ---------------------------------------------------------------------------------------------------------------
// Lanes

const std::vector<Vector3>& AIControl::laneOf(CurrentRoad lane) const {
  static const std::vector<Vector3> none;
  if (!motoCtrl) return none;
  const TrackProgress& track = motoCtrl->progress;
  const std::vector<Vector3>& list =
      lane == CurrentRoad::Left ? track.lWayPoints : lane == CurrentRoad::Right ? track.rWayPoints : track.mWayPoints;
  // The bike completes a short side lane from the middle one as it loads it; lanes set otherwise may not match.
  return list.size() == track.mWayPoints.size() ? list : track.mWayPoints;
}

Vector3 AIControl::lanePoint(CurrentRoad lane, int k) const {
  const std::vector<Vector3>& list = laneOf(lane);
  if (k >= 0 && k < static_cast<int>(list.size())) return list[static_cast<std::size_t>(k)];
  return transform().position();  // no lane at all: the target is where the bike is
}

bool AIControl::cast(const Vector3& origin, const Vector3& dir, float length, unsigned mask) {
  if (mask == 0u) return false;  // no layer to hit (a template without obstacles): no query at all
  rv::PhysicsWorld& world = rv::PhysicsWorld::of(gameObject());
  if (myRigidbody_) return world.raycastIgnoring(*myRigidbody_, origin, dir, length, mask, hit);
  return world.raycast(origin, dir, length, mask, hit);
}

// The look for a bike ahead and the braking look share their ray when they look for the same layers (as the
// bike templates have it): one query per step at the longer length answers both.
bool AIControl::castForward(float length, unsigned mask) {
  if (mask == 0u) return false;
  const Vector3 origin = raised(transform().position());
  const Vector3 dir = transform().forward();
  const std::int64_t step = rv::PhysicsWorld::of(gameObject()).stepCount();
  ForwardLook& f = forwardLook_;
  if (!(f.valid && f.step == step && f.mask == mask && f.origin == origin && f.dir == dir && length <= f.length)) {
    f.valid = true;
    f.step = step;
    f.mask = mask;
    f.origin = origin;
    f.dir = dir;
    f.length = std::max(length, std::max(rayForwardDis, brakeDis));
    f.hit = cast(origin, dir, f.length, mask);
    f.distance = f.hit ? hit.distance : 0.f;
  }
  return f.hit && f.distance <= length;
}

bool AIControl::existMotoIn(const Vector3& a, const Vector3& b) {
  const Vector3 d = b - a;
  return cast(a, d, d.magnitude() + 1.f, motoLayer);
}

bool AIControl::laneFree(CurrentRoad lane) {
  return !existMotoIn(raised(lanePoint(lane, previousPoint)), raised(lanePoint(lane, currentTargetCursor)));
}

void AIControl::avoidObstacle() {
  if (notBrake) return;
  if (!isChangeRoad) {
    if (castForward(rayForwardDis, motoLayer)) {
      isChangeRoad = true;
      willChangeRoad = true;
      noForwardMoto = false;
    } else {
      noForwardMoto = true;
      return;
    }
  }
  if (willChangeRoad) {
    willChangeRoad = false;
    changeRoad();
  }
  if (cannotChangeRoad) return;
  if (!laneFree(currentRoad)) isChangeRoad = false;  // looked at again next step
}

void AIControl::changeRoad() {
  if (currentRoad == CurrentRoad::Right || currentRoad == CurrentRoad::Left) {
    if (laneFree(CurrentRoad::Mid)) {
      currentRoad = CurrentRoad::Mid;
      cannotChangeRoad = false;
    } else {
      cannotChangeRoad = true;
    }
    return;
  }
  if (laneFree(CurrentRoad::Left)) {
    currentRoad = CurrentRoad::Left;
    cannotChangeRoad = false;
  } else if (laneFree(CurrentRoad::Right)) {
    currentRoad = CurrentRoad::Right;
    cannotChangeRoad = false;
  } else {
    cannotChangeRoad = true;
  }
}

void AIControl::getCurrentRoad() {
  if (notBrake) return;
  motoPos = transform().position();
  if (Vector3::distance(motoPos, getCurrentTarget()) < NEAR_TARGET) return;

  const float dL = (motoPos - lanePoint(CurrentRoad::Left, currentTargetCursor)).sqrMagnitude();
  const float dM = (motoPos - lanePoint(CurrentRoad::Mid, currentTargetCursor)).sqrMagnitude();
  const float dR = (motoPos - lanePoint(CurrentRoad::Right, currentTargetCursor)).sqrMagnitude();
  bool propose = false;
  bool toLeft = false;
  CurrentRoad proposal = currentRoad;
  auto offer = [&](CurrentRoad lane, bool left) {
    propose = true;
    proposal = lane;
    toLeft = left;
  };
  switch (currentRoad) {
    case CurrentRoad::Right:
      if (dL - dM < distanceDiff)
        offer(CurrentRoad::Left, true);
      else if (dM - dR < distanceDiff)
        offer(CurrentRoad::Mid, true);
      break;
    case CurrentRoad::Mid:
      if (dR - dM < distanceDiff)
        offer(CurrentRoad::Right, false);
      else if (dL - dM < distanceDiff)
        offer(CurrentRoad::Left, true);
      break;
    case CurrentRoad::Left:
      if (dR - dM < distanceDiff)
        offer(CurrentRoad::Right, false);
      else if (dM - dL < distanceDiff)
        offer(CurrentRoad::Mid, false);
      break;
  }
  if (propose) {
    Vector3 side = transform().right();
    side.y = 0.f;
    side = side.normalized();
    if (toLeft) side = side * -1.f;
    if (!cast(raised(motoPos), side, roadInternal, motoLayer)) tempRoad = proposal;
  }
  if (laneFree(tempRoad)) currentRoad = tempRoad;
}

// ---------------------------------------------------------------------------------------------------------------
// Steering and speed

// Pure pursuit: the front wheel angle that puts the bike on a circle through the aim point, atan(2 b sin a / d)
// for the wheel base b, the bearing a and the distance d of the point, as a share of the angle the bike
// controller gives the front wheel at this speed (its steering shrinks with speed by the factor undone here).
void AIControl::calculateSteer() {
  if (!motoCtrl) return;
  const float maxSteerAngle = motoCtrl->bikeSetting.maxSteerAngle;
  const float frontMax = motoCtrl->wheels[0].collider ? motoCtrl->wheels[0].maxSteer : maxSteerAngle;
  targetAngle = std::atan2(pointLocalPos.x, pointLocalPos.z) * MathUtil::RAD2DEG;
  tempSteerAngle = maxSteerAngle > 0.f ? MathUtil::clamp(motoCtrl->speed / maxSteerAngle, 1.f, maxSteerAngle) : 1.f;
  const float d = std::sqrt(pointLocalPos.x * pointLocalPos.x + pointLocalPos.z * pointLocalPos.z);
  if (d < 1e-3f || frontMax <= 0.f) {
    steer = 0.f;
    return;
  }
  if (pointLocalPos.z <= 0.f) {  // the point is behind: turn round at full lock
    steer = pointLocalPos.x < 0.f ? -1.f : 1.f;
    return;
  }
  const float wheelAngle =
      std::atan(2.f * wheelBase * std::sin(targetAngle * MathUtil::DEG2RAD) / d) * MathUtil::RAD2DEG;
  steer = MathUtil::clamp(wheelAngle * tempSteerAngle / frontMax, -1.f, 1.f);
}

float AIControl::bendSpeedLimit() const {
  if (bendPlan.empty() || !motoCtrl) return 1e9f;
  const Vector3 pos = transform().position();
  const Vector3 next = lanePoint(CurrentRoad::Mid, currentTargetCursor);
  const float dx = next.x - pos.x, dz = next.z - pos.z;
  return bendPlan.allowedSpeed(previousPoint, currentTargetCursor, std::sqrt(dx * dx + dz * dz)) *
         BikeControl::speedPerMetrePerSecond;
}

float AIControl::laneHeightAt(const Vector3& pos) const {
  const Vector3 a = lanePoint(currentRoad, previousPoint);
  const Vector3 b = lanePoint(currentRoad, currentTargetCursor);
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float len2 = abx * abx + abz * abz;
  const float t = len2 > 0.f ? MathUtil::clamp(((pos.x - a.x) * abx + (pos.z - a.z) * abz) / len2, 0.f, 1.f) : 0.f;
  return a.y + (b.y - a.y) * t;
}

Vector3 AIControl::aimPoint(float metres) const {
  return LaneWalker(laneOf(currentRoad)).pointAhead(transform().position(), currentTargetCursor, metres);
}

void AIControl::calculateSpeedCtrl() {
  if (!motoCtrl) return;
  BikeControl& bike = *motoCtrl;
  const float speed = bike.speed;
  const float limit = bike.bikeSetting.LimitForwardSpeed;

  braking = speed > aiMaxSpeed + OVERSPEED_MARGIN || (speed > ZONE_BRAKE_SPEED && brakeByCol);
  if (!braking) brakeByCol = false;
  if (isChangeRoad && cannotChangeRoad) {
    isChangeRoad = false;
    if (!notBrake) braking = true;  // boxed in
  }
  if (!notBrake) {
    if (castForward(brakeDis, brakeLayer)) braking = true;
    if (std::fabs(steer) > slowDownSteer && speed > limit * benRoadSpeedRatio) braking = true;
  }
  // Bends: over the plan the throttle closes, well over it the brakes come on.
  const float bendLimit = bendSpeedLimit();
  bendBrake = speed > bendLimit;
  // Braking for any reason uses both brakes through the brake control (accel −1). The brake flag puts the whole
  // brake torque on the rear wheel, which locks and steps out at speed (with full throttle it slides on purpose),
  // and a bike sliding sideways ends in the barriers; so the flag is only set to hold a bike that is nearly
  // stopped, which closes the throttle and never backs up.
  isBrake = braking && speed <= CREEP_SPEED;
  if (braking)
    accel = speed > CREEP_SPEED ? -1.f : 0.f;
  else
    accel = !bendBrake ? targetAcccel : speed > bendLimit + bendCoastMargin ? -1.f : 0.f;

  // The wrong-way and tilt limits hold only while their cause lasts; then the bike is back at its own top speed
  // (scaled by the rubber band's last decision), never left crawling at the wrong-way limit.
  const BikeControl* player = RaceStatus::current ? RaceStatus::current->playerBike() : nullptr;
  const float roll = transform().rotation().eulerRoll();
  if (player && player->progress.isWrongDirection)
    bike.currentMaxSpeed = WRONG_WAY_MAX_SPEED;
  else if ((roll > 10.f && roll < 90.f) || (roll > 300.f && roll < 350.f))
    bike.currentMaxSpeed = limit * TILTED_SPEED_RATIO;
  else if (speedChange)
    changeMaxSpeed();
  else
    bike.currentMaxSpeed = limit;
}

void AIControl::changeMaxSpeed() {
  if (!motoCtrl) return;
  const float d = getPointIndexToPlayer();
  const int difficulty = RaceStatus::current ? RaceStatus::current->raceDifficulty() : 1;
  const auto i = static_cast<std::size_t>(MathUtil::clamp(difficulty, 1, 3) - 1);
  if (d >= startReduceSpeedIndex[i])
    bandSpeedFactor = 1.f - speedChangeRatio;
  else if (startAddSpeedIndex[i] < d && d <= startRemainSpeedIndex[i])
    bandSpeedFactor = 1.f;
  else if (d <= startAddSpeedIndex[i])
    bandSpeedFactor = 1.f + speedChangeRatio;
  // Between the bands the last decision stands.
  motoCtrl->currentMaxSpeed = motoCtrl->bikeSetting.LimitForwardSpeed * bandSpeedFactor;
}

float AIControl::getPointIndexToPlayer() {
  const RaceStatus* race = RaceStatus::current;
  if (!race) return 0.f;
  const int own = motoCtrl ? motoCtrl->currentLoadID : 0;
  return race->passedPointsOf(own) - race->passedPointsOf(race->playerLoadIndex());
}

// ---------------------------------------------------------------------------------------------------------------
// Recovery

void AIControl::showRenders(bool on) {
  for (rv::MeshRenderer* r : renders)
    if (r) r->setEnabled(on);
}

void AIControl::resetAIPos() {
  ++stuckResets;
  tempPrevious = getPreviousPoint();
  tempTarget = getCurrentTarget();
  hasStopTime = 0.f;

  motoPos = transform().position();
  previousToMoto = motoPos - tempPrevious;
  targetToPrevious = tempTarget - tempPrevious;
  const LaneRecovery::Spot spot =
      LaneRecovery::levelWith(tempPrevious, tempTarget, MathUtil::xz(previousToMoto), MathUtil::xz(targetToPrevious));
  motoToPreviousDis = spot.offset;
  previousToCurrentDis = spot.length;
  isoToPreviousDis = spot.along;
  tempPosInReset = spot.point;

  // Dropped onto the road below the lane point when there is one.
  showRenders(false);
  Vector3 landing = tempPosInReset + Vector3::up() * RECOVERY_DROP;
  if (cast(landing, Vector3::down(), RECOVERY_GROUND_RAY, roadLayer))
    landing = hit.point + Vector3::up() * RESPAWN_LIFT;

  // Always facing along the lane: turned towards the waypoint behind (when something stood in the way ahead) the
  // bike rode off the wrong way.
  Vector3 along = tempTarget - tempPrevious;
  along.y = 0.f;
  if (along.sqrMagnitude() < 1e-6f) along = transform().forward();
  LaneRecovery::setDown(transform(), myRigidbody_, landing, landing + along);
  showRenders(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Trigger volumes

void AIControl::onTriggerEnter(rv::Collider& other) {
  const std::string& name = other.gameObject().name();
  if (name == "colliderShifting") {
    if (engine().random().range(0, 2) == 0 && motoCtrl && !motoCtrl->shifting && !fromPlayer) {
      shift = true;
      invoke("SetShiftFalse", AI_BOOST_SECONDS, [this] { SetShiftFalse(); });
    }
  } else if (name == "colliderBrakeStart") {
    brakeByCol = true;
  } else if (name == "colliderBrakeEnd") {
    brakeByCol = false;
  }
}

}  // namespace rivora
