#include "sim/FreeRidePilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "core/GlobalData.h"
#include "freeride/RoadGraph.h"
#include "freeride/TrafficCar.h"
#include "freeride/TrafficController.h"
#include "freeride/TrafficFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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

// Ground-plane distance from `p` to the segment a–b.
float distanceToSegment(const rv::Vector3& p, const rv::Vector3& a, const rv::Vector3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  const float t = len2 > 0.f ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.f, 1.f) : 0.f;
  return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

float pilotStick(float value) {
  const float deadZone = rv::Input::AxisBinding{}.deadZone;
  if (value == 0.f) return 0.f;
  return rv::MathUtil::sign(value) * (deadZone + std::min(1.f, std::fabs(value)) * (1.f - deadZone));
}

}  // namespace

std::size_t FreeRidePilot::step(std::size_t k, int direction, std::size_t n, bool loop, bool& turned) {
  turned = false;
  if (direction > 0 && k + 1 >= n) {
    if (loop) return 0;
    turned = true;
    return k == 0 ? 0 : k - 1;
  }
  if (direction < 0 && k == 0) {
    if (loop) return n - 1;
    turned = true;
    return n > 1 ? 1 : 0;
  }
  return static_cast<std::size_t>(static_cast<long>(k) + direction);
}

float FreeRidePilot::bendSpeed(const std::vector<rv::Vector3>& points, std::size_t k, int direction, bool loop,
                               float cruise) {
  constexpr float slowest = 22.f;
  const std::size_t n = points.size();
  if (n < 3) return slowest;
  // The heading change over the next `bendLookMetres` of route from point k: a right angle drawn over several
  // points slows the bike as much as one at a single point.
  // Measured from the leg that arrives at k (none at the start of an open route).
  float turn = 0.f, along = 0.f;
  bool turned = false;
  std::size_t a = step(k, -direction, n, loop, turned), b = k;
  if (turned) {
    a = k;
    b = step(k, direction, n, loop, turned);
  }
  if (turned) return slowest;  // the end of an open route: the pilot turns round here
  for (std::size_t guard = 0; guard < n && along < bendLookMetres; ++guard) {
    const std::size_t c = step(b, direction, n, loop, turned);
    if (turned) return slowest;
    turn += std::fabs(headingToRight(points[b] - points[a], points[c] - points[b]));
    along += groundDistance(points[b], points[c]);
    a = b;
    b = c;
  }
  // A right angle is taken at the slowest, a gentle bend barely slower than the straight.
  return std::clamp(cruise * (1.f - turn / 95.f), slowest, cruise);
}

rv::Vector3 FreeRidePilot::inLane(const RoadGraph& graph, const rv::Vector3& point, const rv::Vector3& heading) {
  const float cosTurn = std::cos(laneTurnDegrees * rv::MathUtil::DEG2RAD);
  const float headingLength = std::hypot(heading.x, heading.z);
  if (headingLength <= 0.f) return point;
  rv::Vector3 best = point;
  float bestAside = laneSearchMetres;
  for (int i = 0; i < static_cast<int>(graph.lanes.size()); ++i) {
    float along = 0.f, aside = 0.f;
    graph.project(i, point, along, aside);
    if (aside >= bestAside) continue;
    rv::Vector3 direction;
    const rv::Vector3 at = graph.pointAt(i, along, &direction);
    const float directionLength = std::hypot(direction.x, direction.z);
    if (directionLength <= 0.f) continue;
    const float cos = (direction.x * heading.x + direction.z * heading.z) / (directionLength * headingLength);
    if (cos < cosTurn) continue;
    bestAside = aside;
    best = at;
  }
  return best;
}

void FreeRidePilot::aimInLane() {
  if (aimCursor_ == cursor_ && aimDirection_ == direction_) return;
  aimCursor_ = cursor_;
  aimDirection_ = direction_;
  aim_ = route_[cursor_];
  const TrafficFlow* flow = TrafficController::instance ? TrafficController::instance->flow() : nullptr;
  if (!flow || route_.size() < 2) return;
  // The way the pilot rides through the point: along the leg that arrives there, or at a route's first point
  // along the leg that leaves it.
  bool turned = false;
  const std::size_t from = step(cursor_, -direction_, route_.size(), loop_, turned);
  rv::Vector3 heading = route_[cursor_] - route_[from];
  if (turned || from == cursor_) heading = route_[step(cursor_, direction_, route_.size(), loop_, turned)] - aim_;
  aim_ = inLane(flow->graph(), aim_, heading);
}

bool FreeRidePilot::coinAhead(const rv::Vector3& pos, const rv::Vector3& forward, rv::Vector3& coin) const {
  const rv::GameObject* coins = engine_.find(coinsNode);
  if (!coins) return false;
  float nearest = coinAheadMetres;
  bool found = false;
  for (const rv::Transform* c : coins->transform().children()) {
    if (!c->gameObject().activeInHierarchy()) continue;  // collected
    const rv::Vector3 to = c->position() - pos;
    const float ahead = to.x * forward.x + to.z * forward.z;
    const float aside = std::fabs(to.x * forward.z - to.z * forward.x);
    if (ahead <= 2.f || ahead >= nearest || aside > coinAsideMetres || std::fabs(to.y) > 3.f) continue;
    nearest = ahead;
    coin = c->position();
    found = true;
  }
  return found;
}

float FreeRidePilot::limitBehind(const rv::Vector3& pos, const rv::Vector3& forward, const rv::Vector3& at,
                                 const rv::Vector3& heading, float length, float width, float speed) {
  const float norm = std::hypot(forward.x, forward.z);
  if (norm <= 0.f) return INFINITY;
  const float fx = forward.x / norm, fz = forward.z / norm;
  const rv::Vector3 to = at - pos;
  const float ahead = to.x * fx + to.z * fz;
  const float aside = std::fabs(to.x * fz - to.z * fx);
  const float halfLength = 0.5f * length, halfWidth = 0.5f * width;
  if (ahead <= 0.f || ahead - halfLength > trafficLookMetres || std::fabs(to.y) > 3.f) return INFINITY;
  // How far its footprint reaches across the bike's heading line: its half width when the two head the same or
  // opposite ways, its half length when it stands across.
  const float hnorm = std::hypot(heading.x, heading.z);
  const float across = hnorm > 0.f ? std::fabs(heading.x * fz - heading.z * fx) / hnorm : 1.f;
  if (aside > halfWidth + (halfLength - halfWidth) * across + trafficAsideMetres) return INFINITY;
  const float gap = std::max(0.f, ahead - halfLength - trafficGapMetres);
  const float along = hnorm > 0.f ? std::max(0.f, speed * (heading.x * fx + heading.z * fz) / hnorm) : 0.f;
  return std::sqrt(along * along + 2.f * brakingDeceleration * gap);
}

float FreeRidePilot::trafficLimit(const rv::Vector3& pos, const rv::Vector3& forward) const {
  float limit = INFINITY;
  if (!TrafficController::instance) return limit;
  for (const TrafficCar* car : TrafficController::instance->cars()) {
    if (!car->gameObject().activeInHierarchy()) continue;
    const rv::Transform& t = car->transform();
    limit = std::min(limit, limitBehind(pos, forward, t.position(), t.forward(), car->length, car->width, car->speed));
  }
  return limit;
}

void FreeRidePilot::joinRide(const BikeControl& bike) {
  route_.clear();
  if (const rv::GameObject* node = engine_.find(routeNode))
    for (const rv::Transform* p : node->transform().children()) route_.push_back(p->position());
  bike_ = &bike;
  // A route whose last point lies near its first closes a loop: the pilot rides round; else there and back.
  loop_ = route_.size() > 2 && groundDistance(route_.front(), route_.back()) < loopGapMetres;
  const rv::Vector3 pos = bike.transform().position();
  const rv::Vector3 forward = bike.transform().forward();
  cursor_ = joinPoint(route_, pos, forward);
  // Ride on the way the bike faces.
  direction_ = 1;
  if (!loop_ && cursor_ + 1 >= route_.size()) {
    direction_ = -1;
  } else if (cursor_ > 0 || loop_) {
    const rv::Vector3 along = route_[(cursor_ + 1) % route_.size()] - route_[cursor_];
    if (along.x * forward.x + along.z * forward.z < 0.f) direction_ = -1;
  }
  stuckFor_ = reverseFor_ = crashedFor_ = watchFor_ = 0.f;
  aimCursor_ = SIZE_MAX;
  watchFrom_ = pos;
  backOuts_ = 0;
}

std::size_t FreeRidePilot::joinPoint(const std::vector<rv::Vector3>& points, const rv::Vector3& pos,
                                     const rv::Vector3& forward) {
  std::size_t best = 0;
  float bestCost = INFINITY;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const rv::Vector3 to = points[i] - pos;
    // A point behind the bike means turning round first: as far again as a point 150 m ahead.
    const float cost = groundDistance(points[i], pos) + (to.x * forward.x + to.z * forward.z < 0.f ? 150.f : 0.f);
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  return best;
}

float FreeRidePilot::speedLimit(const rv::Vector3& pos) const {
  // The fastest speed (m/s) from which every bend within braking reach ahead can still be made, braking at
  // `brakingDeceleration` with 10 m to spare.
  const float cruise = cruiseSpeed / BikeControl::speedPerMetrePerSecond;
  const float reachMetres = cruise * cruise / (2.f * brakingDeceleration) + 10.f;
  float limit = cruise, ahead = groundDistance(route_[cursor_], pos);
  std::size_t k = cursor_;
  for (std::size_t guard = 0; guard < route_.size() && ahead < reachMetres; ++guard) {
    const float bend = bendSpeed(route_, k, direction_, loop_, cruiseSpeed) / BikeControl::speedPerMetrePerSecond;
    const float room = std::max(0.f, ahead - 10.f);
    limit = std::min(limit, std::sqrt(bend * bend + 2.f * brakingDeceleration * room));
    bool turned = false;
    const std::size_t next = step(k, direction_, route_.size(), loop_, turned);
    if (turned) break;
    ahead += groundDistance(route_[k], route_[next]);
    k = next;
  }
  return limit;
}

bool FreeRidePilot::offRoute(const rv::Vector3& pos) const {
  bool turned = false;
  const std::size_t from = step(cursor_, -direction_, route_.size(), loop_, turned);
  return distanceToSegment(pos, route_[from], route_[cursor_]) > offRouteMetres;
}

BikeInput FreeRidePilot::decide(float dt) {
  BikeInput c;
  const GameController* gc = GameController::instance;
  const BikeControl* bike = gc && GameController::isFreePlay ? gc->playerMoto : nullptr;
  if (!bike) return c;
  // A new ride (the scene was reloaded at a spawn point; its clock starts again): join the route where it is nearest.
  const double sceneTime = engine_.time().time;
  if (bike != bike_ || sceneTime < sceneTime_) joinRide(*bike);
  sceneTime_ = sceneTime;
  // Until the loading overlay hands the ride over (and while paused) the controls are not the player's.
  if (route_.size() < 2 || GlobalData::gameState != GameState::Play) return c;
  if (bike->crash) {
    // A crash restarts the ride by itself 2 s on; a bike that fell in the water never does: the player would
    // press the reset-position button.
    if ((crashedFor_ += dt) > crashedSeconds && UIPlay::instance) {
      rv::Log::debug("free-ride autopilot: reset: crashed and not restarting (in the water?)");
      UIPlay::instance->OnResPos();
      crashedFor_ = 0.f;
    }
    return c;
  }
  crashedFor_ = 0.f;
  const rv::Transform& t = bike->transform();
  const rv::Vector3 pos = t.position();
  const rv::Vector3 forward = t.forward();
  // Pass the points reached; a point close behind the bike counts as reached too. At an end, turn back.
  // Faster, the turn starts further before the point.
  const float metresPerSecond = bike->speed / BikeControl::speedPerMetrePerSecond;
  const float reach = std::max(reachMetres, metresPerSecond * 0.7f);
  for (std::size_t guard = 0; guard < route_.size(); ++guard) {
    const rv::Vector3& p = route_[cursor_];
    const float d = groundDistance(p, pos);
    const bool behind = (p.x - pos.x) * forward.x + (p.z - pos.z) * forward.z < 0.f;
    if (d > reach && !(behind && d < 2.f * reach)) break;
    bool turned = false;
    cursor_ = step(cursor_, direction_, route_.size(), loop_, turned);
    if (turned) direction_ = -direction_;
  }
  aimInLane();
  rv::Vector3 aim = aim_;
  if (rv::Vector3 coin; coinAhead(pos, forward, coin)) aim = coin;
  c.steer = std::clamp(headingToRight(forward, aim - pos) / fullLockDegrees, -1.f, 1.f);

  const float traffic = trafficLimit(pos, forward) * BikeControl::speedPerMetrePerSecond;
  const float limit = std::min(speedLimit(pos) * BikeControl::speedPerMetrePerSecond, traffic);
  // Held by a vehicle in the way: brakes harder for it, and stands behind one that stands (the brake held at a
  // standstill would engage reverse).
  const bool held = traffic <= limit && traffic < cruiseSpeed;
  c.accel = bike->speed > limit + (held ? 2.f : 8.f) ? -1.f : bike->speed > limit ? 0.f : 1.f;
  if (held && c.accel < 0.f && bike->speed < stuckSpeed) c.accel = 0.f;

  // Backing out and in again without getting anywhere (a car that waits for the bike waits for ever): start again.
  if (sceneTime > settleSeconds) {
    watchFor_ += dt;
    if (watchFor_ > progressSeconds) {
      const bool stalled = groundDistance(pos, watchFrom_) < progressMetres;
      watchFor_ = 0.f;
      watchFrom_ = pos;
      if (stalled && UIPlay::instance) {
        rv::Log::debug("free-ride autopilot: reset at (", pos.x, ", ", pos.z, "): no progress");
        UIPlay::instance->OnResPos();
        return c;
      }
    }
  } else {
    watchFor_ = 0.f;
    watchFrom_ = pos;
  }
  if (reverseFor_ > 0.f) {
    reverseFor_ -= dt;
    c.accel = -1.f;
    c.steer = -c.steer;
  } else if (sceneTime > settleSeconds && ((std::fabs(bike->speed) < stuckSpeed && !held) || offRoute(pos))) {
    stuckFor_ += dt;
    if (stuckFor_ > stuckSeconds) {
      stuckFor_ = 0.f;
      if ((++backOuts_ > 2 || offRoute(pos)) && UIPlay::instance) {
        rv::Log::debug("free-ride autopilot: reset at (", pos.x, ", ", pos.z, "): stuck or off the route");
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
