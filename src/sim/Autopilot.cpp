#include "sim/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "race/GameController.h"

namespace rivora {

namespace {

// The signed angle in degrees from heading `f` to direction `d` on the ground plane; positive to the right.
float angleRight(const rv::Vector3& f, const rv::Vector3& d) {
  return std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z) * rv::MathUtil::RAD2DEG;
}

// The lane point about `metres` ahead of the bike along the middle lane, from the waypoint it heads for.
rv::Vector3 pointAhead(const BikeControl& bike, const rv::Vector3& from, float metres) {
  const std::vector<rv::Vector3>& lane = bike.mWayPoints;
  const int n = static_cast<int>(lane.size());
  int k = std::clamp(bike.currentTargetCursor, 0, n - 1);
  rv::Vector3 at = from;
  float left = metres;
  for (int steps = 0; steps < n; ++steps) {
    const rv::Vector3& next = lane[static_cast<std::size_t>(k)];
    const float leg = rv::Vector3::distance(at, next);
    if (leg >= left) return at + (next - at) * (left / leg);
    left -= leg;
    at = next;
    k = (k + 1) % n;
  }
  return at;
}

}  // namespace

float Autopilot::stickFor(float value) {
  const float deadZone = rv::Input::AxisBinding{}.deadZone;
  if (value == 0.f) return 0.f;
  return rv::MathUtil::sign(value) * (deadZone + std::min(1.f, std::fabs(value)) * (1.f - deadZone));
}

Autopilot::Command Autopilot::drive(const BikeControl& bike) {
  Command c;
  if (bike.mWayPoints.size() < 2) return c;
  const rv::Transform& t = bike.transform();
  const rv::Vector3 pos = t.position();
  const rv::Vector3 forward = t.forward();
  const float metresPerSecond = bike.speed / 2.7f;

  // Aim a little way ahead (further when fast) so the line through bends is smooth.
  const rv::Vector3 aim = pointAhead(bike, pos, std::max(8.f, metresPerSecond * 0.7f));
  c.steer = std::clamp(angleRight(forward, aim - pos) / fullLockDegrees, -1.f, 1.f);

  // How sharply the lane turns over the next stretch sets the speed to carry into it.
  const rv::Vector3 near = pointAhead(bike, pos, std::max(10.f, metresPerSecond * 1.2f));
  const rv::Vector3 far = pointAhead(bike, pos, std::max(30.f, metresPerSecond * 2.5f));
  const float bend = std::fabs(angleRight(near - pos, far - near));
  const float targetSpeed = std::clamp(260.f - bend * 3.2f, 70.f, 260.f);
  if (bike.speed > targetSpeed + 15.f)
    c.throttle = -1.f;
  else if (bike.speed > targetSpeed)
    c.throttle = 0.f;
  else
    c.throttle = 1.f;
  return c;
}

void Autopilot::poll(std::vector<rv::InputEvent>& out) {
  const GameController* gc = GameController::instance;
  const BikeControl* bike = gc ? gc->playerMoto : nullptr;
  Command c;
  if (bike && !gc->hasComplete) {
    c = drive(*bike);
    const float dt = engine_.time().unscaledDeltaTime;
    if (reverseFor_ > 0.f) {
      reverseFor_ -= dt;
      c.throttle = -1.f;
      c.steer = -c.steer;
    } else if (gc->startRace && !bike->crash && std::fabs(bike->speed) < stuckSpeed) {
      stuckFor_ += dt;
      if (stuckFor_ > stuckSeconds) {
        stuckFor_ = 0.f;
        reverseFor_ = reverseSeconds;
      }
    } else {
      stuckFor_ = 0.f;
    }
  }
  if (c.steer != lastSteer_) out.push_back(rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftX, stickFor(c.steer)));
  if (c.throttle != lastThrottle_)
    out.push_back(rv::InputEvent::gamepadAxis(rv::GamepadAxis::LeftY, stickFor(c.throttle)));
  lastSteer_ = c.steer;
  lastThrottle_ = c.throttle;
}

}  // namespace rivora
