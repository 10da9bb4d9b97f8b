#include "sim/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/TrackProgress.h"
#include "core/LaneWalker.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "race/GameController.h"
#include "ui/UIPlay.h"

namespace rivora {

namespace {

// The signed angle in degrees from heading `f` to direction `d` on the ground plane; positive to the right.
float angleRight(const rv::Vector3& f, const rv::Vector3& d) {
  return std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z) * rv::MathUtil::RAD2DEG;
}

}  // namespace

// Fallen below the lane (off an edge) or far from it.
bool Autopilot::offTrack(const BikeControl& bike) {
  const std::vector<rv::Vector3>& lane = bike.progress.mWayPoints;
  if (lane.empty()) return false;
  const rv::Vector3 pos = bike.transform().position();
  const auto k =
      static_cast<std::size_t>(std::clamp(bike.progress.previousTargetCursor, 0, static_cast<int>(lane.size()) - 1));
  return pos.y < lane[k].y - 5.f || rv::Vector3::distance(pos, lane[k]) > 60.f;
}

float Autopilot::stickFor(float value) {
  const float deadZone = rv::Input::AxisBinding{}.deadZone;
  if (value == 0.f) return 0.f;
  return rv::MathUtil::sign(value) * (deadZone + std::min(1.f, std::fabs(value)) * (1.f - deadZone));
}

BikeInput Autopilot::drive(const BikeControl& bike) {
  BikeInput c;
  const TrackProgress& track = bike.progress;
  const std::vector<rv::Vector3>& lane = track.mWayPoints;
  const int n = static_cast<int>(lane.size());
  if (n < 2) return c;
  const rv::Transform& t = bike.transform();
  const rv::Vector3 pos = t.position();
  const rv::Vector3 forward = t.forward();
  const float metresPerSecond = bike.speed / BikeControl::speedPerMetrePerSecond;

  // Aim a little way ahead (further when fast) so the line through bends is smooth.
  const rv::Vector3 aim =
      LaneWalker(lane).pointAhead(pos, track.currentTargetCursor, std::max(8.f, metresPerSecond * 0.6f));
  c.steer = std::clamp(angleRight(forward, aim - pos) / fullLockDegrees, -1.f, 1.f);

  // The fastest speed from which every bend ahead can still be made, from the lane's bend plan.
  if (planLane_ != &lane || planPoints_ != lane.size() || planStart_ != lane.front()) {
    plan_.build(lane, lateralGrip, brakingDeceleration);
    planLane_ = &lane;
    planPoints_ = lane.size();
    planStart_ = lane.front();
  }
  const int current = std::clamp(track.currentTargetCursor, 0, n - 1);
  const rv::Vector3& next = lane[static_cast<std::size_t>(current)];
  const float toNext = std::hypot(next.x - pos.x, next.z - pos.z);
  const float allowed = plan_.allowedSpeed(track.previousTargetCursor, current, toNext);
  const float limit = allowed * BikeControl::speedPerMetrePerSecond;
  if (bike.speed > limit + 8.f)
    c.accel = -1.f;
  else if (bike.speed > limit)
    c.accel = 0.f;
  else
    c.accel = 1.f;
  return c;
}

BikeInput Autopilot::decide(float dt) {
  const GameController* gc = GameController::instance;
  const BikeControl* bike = gc ? gc->playerMoto : nullptr;
  BikeInput c;
  if (!bike || gc->hasComplete) return c;
  c = drive(*bike);
  if (reverseFor_ > 0.f) {
    reverseFor_ -= dt;
    c.accel = -1.f;
    c.steer = -c.steer;
  } else if (gc->startRace && !bike->crash && std::fabs(bike->speed) < stuckSpeed) {
    stuckFor_ += dt;
    if (stuckFor_ > stuckSeconds) {
      stuckFor_ = 0.f;
      if (++backOuts_ > 2 && UIPlay::instance) {
        // Backing out did not help: the HUD's reset-position button puts the bike back on the track.
        UIPlay::instance->OnResPos();
        backOuts_ = 0;
      } else {
        reverseFor_ = reverseSeconds;
      }
    }
  } else if (gc->startRace && offTrack(*bike)) {
    offFor_ += dt;
    if (offFor_ > offTrackSeconds && UIPlay::instance) {
      UIPlay::instance->OnResPos();
      offFor_ = 0.f;
    }
  } else {
    offFor_ = 0.f;
    if (std::fabs(bike->speed) > 20.f) backOuts_ = 0;
    stuckFor_ = 0.f;
  }
  return c;
}

void Autopilot::poll(std::vector<rv::InputEvent>& out) {
  const BikeInput c = decide(engine_.time().unscaledDeltaTime);
  if (c.steer != lastSteer_) out.push_back(rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftX, stickFor(c.steer)));
  if (c.accel != lastAccel_)
    out.push_back(rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftY, stickFor(c.accel)));
  lastSteer_ = c.steer;
  lastAccel_ = c.accel;
}

}  // namespace rivora
