/*
 * Simulates vehicles along the lane graph, each with a position on its current lane and a path of
 * that lane and the next two. Every step handles crossings first, then finds the nearest thing
 * ahead, sets the speed by a car-following model and moves the vehicle, shifting its path at lane
 * ends. A crossing has one holder at a time, kept in `holders_` as a vehicle index. Vehicles are
 * updated in place, in index order, so later ones already see where earlier ones have moved.
 */
#include "freeride/TrafficFlow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Random.h"

namespace rivora {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kApproach = 12.f;     // m: a crossing is asked for this far (plus the braking distance) before it
constexpr float kLaneClear = 0.3f;    // m kept clear beside a vehicle for an obstacle to count as in its lane
constexpr float kSpawnSpacing = 8.f;  // m of free road around a vehicle that is spawned
constexpr float kSpawnClear = 25.f;   // m from an obstacle to a vehicle that is spawned
constexpr float kLevelReach = 3.f;    // m: an obstacle this far above or below a lane is elsewhere (a bridge)

}  // namespace

// One entry per junction number, -1 while it is free. The entries are indices into `vehicles_`, so
// reordering or removing vehicles would hand crossings to the wrong ones.
TrafficFlow::TrafficFlow(const RoadGraph& graph)
    : graph_(graph), holders_(static_cast<std::size_t>(graph.junctionCount), -1) {}

void TrafficFlow::reserve(std::size_t count) { vehicles_.reserve(count); }

void TrafficFlow::addObstacle(const Obstacle& o) {
  if (obstacleCount_ < maxObstacles) obstacles_[obstacleCount_++] = o;
}

int TrafficFlow::holder(int junction) const {
  return junction >= 0 && junction < static_cast<int>(holders_.size()) ? holders_[static_cast<std::size_t>(junction)]
                                                                       : -1;
}

// Fills the path from slot `from` on, each lane picked from those its predecessor leads to. `from`
// must be at least 1. After a dead end the rest is -1, so the first -1 marks where the road stops.
void TrafficFlow::choose(Vehicle& v, std::size_t from, rv::Random& random) const {
  for (std::size_t k = from; k < v.path.size(); ++k) {
    const int prev = v.path[k - 1];
    if (prev < 0) {
      v.path[k] = -1;
      continue;
    }
    const std::vector<int>& next = graph_.lanes[static_cast<std::size_t>(prev)].next;
    v.path[k] = next.empty() ? -1 : next[static_cast<std::size_t>(random.range(0, static_cast<int>(next.size())))];
  }
}

bool TrafficFlow::place(int lane, float s, float length, float width, float speedFactor, rv::Random& random) {
  if (lane < 0 || lane >= static_cast<int>(graph_.lanes.size())) return false;
  Vehicle v;
  v.length = length;
  v.width = width;
  v.speedFactor = speedFactor;
  v.path = {lane, -1, -1};
  v.s = std::clamp(s, 0.f, graph_.lanes[static_cast<std::size_t>(lane)].length);
  choose(v, 1, random);
  vehicles_.push_back(v);
  return true;
}

bool TrafficFlow::spawn(rv::Random& random, float length, float width, float speedFactor) {
  const int count = static_cast<int>(graph_.lanes.size());
  for (int attempt = 0; attempt < 64; ++attempt) {
    const int lane = random.range(0, count);
    const RoadLane& l = graph_.lanes[static_cast<std::size_t>(lane)];
    // Crossing lanes are left out, as a vehicle starting there would be inside without holding the
    // crossing. A 4.4 m car needs a lane of at least 20.4 m, which also keeps the range below from
    // turning round.
    if (l.junction >= 0 || l.length < length + 2.f * kSpawnSpacing) continue;
    const float s = random.range(0.5f * length + kSpawnSpacing, l.length - 0.5f * length - kSpawnSpacing);
    // `s` is a vehicle's centre, so half of both lengths is added to the spacing: two 4.4 m cars
    // start at least 12.4 m apart.
    const bool taken = std::any_of(vehicles_.begin(), vehicles_.end(), [&](const Vehicle& o) {
      return o.path[0] == lane && std::fabs(o.s - s) < 0.5f * (o.length + length) + kSpawnSpacing;
    });
    if (taken) continue;
    // Not on top of an obstacle (the bike where it starts).
    const rv::Vector3 at = graph_.pointAt(lane, s);
    bool onObstacle = false;
    for (std::size_t i = 0; i < obstacleCount_; ++i)
      onObstacle = onObstacle || (at - obstacles_[i].position).magnitude() < obstacles_[i].radius + kSpawnClear;
    if (onObstacle) continue;
    return place(lane, s, length, width, speedFactor, random);
  }
  return false;
}

void TrafficFlow::pose(std::size_t vehicle, rv::Vector3& position, rv::Vector3& forward) const {
  const Vehicle& v = vehicles_[vehicle];
  position = graph_.pointAt(v.path[0], v.s, &forward);
}

bool TrafficFlow::exitHasRoom(const Vehicle& v, int exitLane) const {
  if (exitLane < 0) return true;
  // The rear of each vehicle on the exit lane must leave space for this one's whole length plus a
  // gap, or it would come to rest inside the crossing.
  for (const Vehicle& o : vehicles_)
    if (o.path[0] == exitLane && o.s - 0.5f * o.length < v.length + minGap + 1.f) return false;
  return true;
}

bool TrafficFlow::firstInLine(std::size_t index) const {
  const Vehicle& v = vehicles_[index];
  // At equal positions the higher index counts as in front, the same rule as in `ahead`. If the
  // two differed, a pair could each wait for the other.
  for (std::size_t j = 0; j < vehicles_.size(); ++j)
    if (j != index && vehicles_[j].path[0] == v.path[0] &&
        (vehicles_[j].s > v.s || (vehicles_[j].s == v.s && j > index)))
      return false;
  return true;
}

bool TrafficFlow::majorComing(std::size_t index, int junction) const {
  for (std::size_t j = 0; j < vehicles_.size(); ++j) {
    if (j == index) continue;
    const Vehicle& o = vehicles_[j];
    const RoadLane& lane = graph_.lanes[static_cast<std::size_t>(o.path[0])];
    // Only vehicles on a major lane whose chosen next lane belongs to this junction matter; one
    // turning elsewhere is ignored.
    if (!lane.major || o.path[1] < 0 || graph_.lanes[static_cast<std::size_t>(o.path[1])].junction != junction)
      continue;
    // The reach grows with speed, so a fast vehicle is yielded to from further away than a slow
    // one.
    if (lane.length - o.s - 0.5f * o.length < yieldReach + yieldTime * o.speed) return true;
  }
  return false;
}

float TrafficFlow::wantedSpeed(const Vehicle& v) const {
  float wanted = graph_.lanes[static_cast<std::size_t>(v.path[0])].speed * v.speedFactor;
  // A slower lane ahead: no faster now than braking comfortably gets down to its limit by its start.
  float toStart = graph_.lanes[static_cast<std::size_t>(v.path[0])].length - v.s - 0.5f * v.length;
  for (std::size_t k = 1; k < v.path.size() && v.path[k] >= 0; ++k) {
    const RoadLane& l = graph_.lanes[static_cast<std::size_t>(v.path[k])];
    const float limit = l.speed * v.speedFactor;
    // From v² = limit² + 2·braking·distance: for a limit of 5 m/s, 24 m ahead, braking at 2 m/s²
    // would allow sqrt(25 + 96) = 11 m/s now.
    wanted = std::min(wanted, std::sqrt(limit * limit + 2.f * comfortBrake * std::max(toStart, 0.f)));
    toStart += l.length;
  }
  // The floor also keeps the division by the wanted speed in `step` away from zero.
  return std::max(wanted, 0.5f);
}

TrafficFlow::Ahead TrafficFlow::ahead(std::size_t index) const {
  const Vehicle& v = vehicles_[index];
  Ahead best{kInfinity, 0.f};
  // offset[k]: from this vehicle's centre to the start of path[k], metres.
  std::array<float, 3> offset{-v.s, 0.f, 0.f};
  // A vehicle 30 m along a 100 m lane has offsets -30 and 70, then 70 plus the next lane's length.
  // Slots past a dead end are infinitely far.
  for (std::size_t k = 1; k < v.path.size(); ++k)
    offset[k] =
        v.path[k - 1] >= 0 ? offset[k - 1] + graph_.lanes[static_cast<std::size_t>(v.path[k - 1])].length : kInfinity;
  for (std::size_t j = 0; j < vehicles_.size(); ++j) {
    if (j == index) continue;
    const Vehicle& o = vehicles_[j];
    for (std::size_t k = 0; k < v.path.size() && v.path[k] >= 0; ++k) {
      if (o.path[0] != v.path[k]) continue;
      // Moves on to the later slots instead of giving up: on a path that loops back, a vehicle
      // behind on this lane can also be ahead.
      if (k == 0 && (o.s < v.s || (o.s == v.s && j < index))) continue;  // behind, on the same lane
      const float gap = offset[k] + o.s - 0.5f * (v.length + o.length);
      if (gap < best.gap) best = {gap, o.speed};
      break;
    }
  }
  // The end of the road: a lane leading nowhere.
  for (std::size_t k = 0; k < v.path.size(); ++k) {
    if (v.path[k] < 0) break;
    if (k + 1 < v.path.size() && v.path[k + 1] < 0) {
      // A dead end acts as a standing vehicle at the lane's end, so the car brakes for it
      // smoothly.
      const float gap = offset[k] + graph_.lanes[static_cast<std::size_t>(v.path[k])].length - 0.5f * v.length;
      if (gap < best.gap) best = {gap, 0.f};
      break;
    }
  }
  // Obstacles standing in one of its lanes ahead, or beside its body.
  for (std::size_t i = 0; i < obstacleCount_; ++i) {
    const Obstacle& ob = obstacles_[i];
    for (std::size_t k = 0; k < v.path.size() && v.path[k] >= 0; ++k) {
      if (offset[k] > lookAhead) break;
      float along = 0.f, aside = 0.f;
      graph_.project(v.path[k], ob.position, along, aside);
      // For a 1.8 m wide car and a 1.2 m obstacle this is 2.4 m from the lane's centre line.
      if (aside > 0.5f * v.width + ob.radius + kLaneClear) continue;
      const rv::Vector3 onLane = graph_.pointAt(v.path[k], along);
      if (std::fabs(onLane.y - ob.position.y) > kLevelReach) continue;
      const float d = offset[k] + along;
      if (d < -0.5f * v.length - ob.radius) continue;  // behind it
      // An obstacle alongside the body gives a gap of zero, which makes `step` halt the vehicle
      // until it has gone.
      const float gap = std::max(d - 0.5f * v.length - ob.radius, 0.f);
      if (gap < best.gap) best = {gap, 0.f};
      break;
    }
  }
  return best;
}

void TrafficFlow::step(float dt, rv::Random& random) {
  // Written this way round so that a NaN step is refused too.
  if (!(dt > 0.f)) return;
  for (std::size_t i = 0; i < vehicles_.size(); ++i) {
    Vehicle& v = vehicles_[i];
    const RoadLane& here = graph_.lanes[static_cast<std::size_t>(v.path[0])];

    // A crossing is let go once the whole vehicle has driven out of it.
    if (v.holds >= 0 && v.inside && here.junction != v.holds && v.s - 0.5f * v.length > 0.5f) {
      // `inside` is needed because the crossing is granted while still on the approach, where the
      // lane also differs from the held one. A 4.4 m car lets go 2.7 m into the lane after it.
      holders_[static_cast<std::size_t>(v.holds)] = -1;
      v.holds = -1;
      v.inside = false;
    }
    // The next crossing: asked for when near, given when free and when the way out of it has room.
    float stopGap = kInfinity;
    const int next = v.path[1];
    if (next >= 0 && here.junction < 0) {
      const int j = graph_.lanes[static_cast<std::size_t>(next)].junction;
      const float toEntry = here.length - v.s - 0.5f * v.length;
      if (j >= 0 && v.holds != j) {
        // Asking within the braking distance lets a refused vehicle still stop comfortably; at 10
        // m/s and 2 m/s² that is 12 + 25 = 37 m.
        const float reach = kApproach + v.speed * v.speed / (2.f * comfortBrake);
        // Only the first in line may take the crossing: a follower holding it would be stuck
        // behind a leader waiting for it. The old crossing must be let go before a new one is
        // asked for.
        if (toEntry < reach && v.holds < 0 && holders_[static_cast<std::size_t>(j)] < 0 && firstInLine(i) &&
            exitHasRoom(v, v.path[2]) && (here.major || !majorComing(i, j))) {
          holders_[static_cast<std::size_t>(j)] = static_cast<int>(i);
          v.holds = j;
          v.inside = false;
        } else {
          stopGap = toEntry - stopShort;
        }
      }
    }

    Ahead a = ahead(i);
    // A refused crossing counts as something standing before the entry, if nothing else is nearer.
    if (stopGap < a.gap) a = {stopGap, 0.f};
    const float wanted = wantedSpeed(v);
    float acceleration = 0.f;
    // Also keeps the division by the gap below from meeting zero or a negative gap.
    if (a.gap <= 0.f) {
      v.speed = 0.f;
    } else {
      const float dv = v.speed - a.speed;
      // The following gap widens when closing in and shrinks when the vehicle ahead pulls away,
      // but not below `minGap`.
      const float desired =
          minGap + std::max(0.f, v.speed * headway + v.speed * dv / (2.f * std::sqrt(maxAcceleration * comfortBrake)));
      const float ratio = v.speed / wanted;
      // Full acceleration from standstill, none at the wanted speed; at half of it 1 - 1/16, about
      // 0.94, is left.
      const float free = 1.f - ratio * ratio * ratio * ratio;
      const float interaction = a.gap < lookAhead ? (desired / a.gap) * (desired / a.gap) : 0.f;
      acceleration = maxAcceleration * (free - interaction);
      acceleration = std::max(acceleration, -4.f * comfortBrake);
      v.speed = std::clamp(v.speed + acceleration * dt, 0.f, wanted * 1.05f + 0.1f);
    }
    // Never into what is ahead, whatever the model says.
    float move = v.speed * dt;
    // Keeps the last 0.25 m free. With a gap of 0.35 m, 10 m/s and a 0.02 s step, the move is cut
    // from 0.2 to 0.1 m and the speed to 5 m/s.
    const float room = std::max(a.gap - 0.25f, 0.f);
    if (move > room) {
      move = room;
      v.speed = room / dt < v.speed ? room / dt : v.speed;
    }
    v.s += move;
    // A loop, as one step may run past several short lanes. The surplus carries over: 101 m on a
    // 100 m lane becomes 1 m on the next.
    while (v.s > graph_.lanes[static_cast<std::size_t>(v.path[0])].length) {
      if (v.path[1] < 0) {
        v.s = graph_.lanes[static_cast<std::size_t>(v.path[0])].length;
        v.speed = 0.f;
        break;
      }
      v.s -= graph_.lanes[static_cast<std::size_t>(v.path[0])].length;
      v.path[0] = v.path[1];
      v.path[1] = v.path[2];
      // Only the last slot is drawn anew; the lanes already planned for, and perhaps a crossing
      // already held, stay as chosen.
      choose(v, 2, random);
      if (v.holds >= 0 && graph_.lanes[static_cast<std::size_t>(v.path[0])].junction == v.holds) v.inside = true;
    }
  }
}

}  // namespace rivora
