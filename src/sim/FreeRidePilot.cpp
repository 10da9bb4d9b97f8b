#include "sim/FreeRidePilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "freeride/FreeRideRoute.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "race/GameController.h"
#include "ui/UIPlay.h"

namespace rivora {

namespace {

// The signed angle in degrees from heading `f` to direction `d` on the ground plane; positive to the right.
float headingToRight(const rv::Vector3& f, const rv::Vector3& d) {
  return std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z) * rv::MathUtil::RAD2DEG;
}

float groundDistance(const rv::Vector3& a, const rv::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float pilotStick(float value) {
  const float deadZone = rv::Input::AxisBinding{}.deadZone;
  if (value == 0.f) return 0.f;
  return rv::MathUtil::sign(value) * (deadZone + std::min(1.f, std::fabs(value)) * (1.f - deadZone));
}

}  // namespace

std::size_t FreeRidePilot::nearestPoint(const std::vector<rv::Vector3>& points, const rv::Vector3& pos) {
  std::size_t best = 0;
  float bestDistance = INFINITY;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float d = groundDistance(points[i], pos);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

float FreeRidePilot::bendSpeed(const std::vector<rv::Vector3>& points, std::size_t k, bool loop, float cruise) {
  const std::size_t n = points.size();
  if (n < 3 || (!loop && (k == 0 || k + 1 >= n))) return cruise;
  const rv::Vector3& before = points[(k + n - 1) % n];
  const rv::Vector3& at = points[k];
  const rv::Vector3& after = points[(k + 1) % n];
  const float turn = std::fabs(headingToRight(at - before, after - at));  // degrees
  // A right angle is taken at about 35 km/h, a gentle bend barely slower than the straight.
  return std::clamp(cruise * (1.f - turn / 110.f), 30.f, cruise);
}

BikeInput FreeRidePilot::decide(float dt) {
  BikeInput c;
  const GameController* gc = GameController::instance;
  const BikeControl* bike = gc ? gc->playerMoto : nullptr;
  const FreeRideRoute* route = FreeRideRoute::instance;
  if (!bike || !route || route->points.size() < 2) return c;
  if (bike->crash) {
    // A crash restarts the ride by itself 2 s on; a bike that fell in the water never does: the player would
    // press the reset-position button.
    if ((crashedFor_ += dt) > crashedSeconds && UIPlay::instance) {
      UIPlay::instance->OnResPos();
      crashedFor_ = 0.f;
    }
    return c;
  }
  crashedFor_ = 0.f;
  const std::vector<rv::Vector3>& points = route->points;
  const std::size_t n = points.size();
  const rv::Transform& t = bike->transform();
  const rv::Vector3 pos = t.position();
  // A new ride (the scene was reloaded at a spawn point; its clock starts again): join the route where it is nearest.
  const double sceneTime = engine_.time().time;
  const bool newRide = bike != bike_ || sceneTime < sceneTime_;
  sceneTime_ = sceneTime;
  if (newRide) {
    bike_ = bike;
    cursor_ = nearestPoint(points, pos);
    stuckFor_ = reverseFor_ = 0.f;
    backOuts_ = 0;
  }
  // Pass the points reached; a point behind the bike and near counts as reached too.
  for (std::size_t guard = 0; guard < n; ++guard) {
    const rv::Vector3& p = points[cursor_];
    const float d = groundDistance(p, pos);
    const bool behind = (p.x - pos.x) * t.forward().x + (p.z - pos.z) * t.forward().z < 0.f;
    if (d > reachMetres && !(behind && d < 2.f * reachMetres)) break;
    if (cursor_ + 1 < n)
      ++cursor_;
    else if (route->loop)
      cursor_ = 0;
    else
      break;
  }
  const rv::Vector3& aim = points[cursor_];
  c.steer = std::clamp(headingToRight(t.forward(), aim - pos) / fullLockDegrees, -1.f, 1.f);

  // Slow for the bend at the point ahead when close enough to need to.
  const float metresPerSecond = bike->speed / BikeControl::speedPerMetrePerSecond;
  const float toAim = groundDistance(aim, pos);
  const float bend = bendSpeed(points, cursor_, route->loop, route->cruiseSpeed);
  const float brakingMetres = metresPerSecond * 1.5f + 10.f;
  const float limit = toAim < brakingMetres ? bend : route->cruiseSpeed;
  c.accel = bike->speed > limit + 8.f ? -1.f : bike->speed > limit ? 0.f : 1.f;

  if (reverseFor_ > 0.f) {
    reverseFor_ -= dt;
    c.accel = -1.f;
    c.steer = -c.steer;
  } else if (std::fabs(bike->speed) < stuckSpeed || toAim > offRouteMetres) {
    stuckFor_ += dt;
    if (stuckFor_ > stuckSeconds) {
      stuckFor_ = 0.f;
      if ((++backOuts_ > 2 || toAim > offRouteMetres) && UIPlay::instance) {
        UIPlay::instance->OnResPos();  // free ride starts again at a spawn point
        backOuts_ = 0;
      } else {
        reverseFor_ = reverseSeconds;
      }
    }
  } else {
    stuckFor_ = 0.f;
    if (std::fabs(bike->speed) > 20.f) backOuts_ = 0;
  }
  return c;
}

void FreeRidePilot::poll(std::vector<rv::InputEvent>& out) {
  const BikeInput c = decide(engine_.time().unscaledDeltaTime);
  if (c.steer != lastSteer_) out.push_back(rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftX, pilotStick(c.steer)));
  if (c.accel != lastAccel_) out.push_back(rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftY, pilotStick(c.accel)));
  lastSteer_ = c.steer;
  lastAccel_ = c.accel;
}

}  // namespace rivora
