#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bike/BikeInput.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputEventSource.h"

namespace rv {
class Engine;
}

namespace rivora {

class BikeControl;
class RoadGraph;

/// A virtual player for headless free rides: it rides the map's test route (the children of its node "testRoute",
/// in order, through the coin lines) through the same virtual gamepad stick as the race autopilot, slowing for the
/// bends ahead: round and round a route that closes a loop, there and back again along one that does not. It keeps
/// to the lane of its side of the road as the traffic does (the route runs along the roads' centre lines), and
/// swerves over to a coin just ahead of it as a player would, back into the lane after it; it keeps its distance
/// behind a vehicle in its way, slowing to its speed or stopping behind it. Stuck (not held by traffic),
/// it backs out, and when that does not help (or it lies crashed in the water) it presses the HUD's reset-position
/// button, which restarts the ride at a spawn point.
class FreeRidePilot final : public rv::InputEventSource {
 public:
  static constexpr const char* routeNode = "testRoute";
  static constexpr float cruiseSpeed = 90.f;      ///< km/h on the straights
  static constexpr float fullLockDegrees = 25.f;
  static constexpr float reachMetres = 7.f;       ///< a route point counts as passed this close (more when fast)
  static constexpr float brakingDeceleration = 5.f;  ///< m/s² the pilot plans its braking with
  static constexpr float bendLookMetres = 40.f;    ///< how much route ahead a bend is measured over
  static constexpr float loopGapMetres = 25.f;     ///< a route's ends this close close a loop
  static constexpr float stuckSeconds = 2.5f;
  static constexpr float reverseSeconds = 1.5f;
  static constexpr float stuckSpeed = 3.f;         ///< km/h
  static constexpr float offRouteMetres = 40.f;    ///< further than this from the route's leg is lost
  static constexpr float crashedSeconds = 4.f;     ///< crashed this long without the ride restarting: reset
  /// s after a ride (re)starts before standing still counts as stuck: the loading overlay and the rider
  /// introduction hold the bike first.
  static constexpr float settleSeconds = 6.f;
  /// Less than this far in this long is no progress, whatever the speed said: reset.
  static constexpr float progressMetres = 20.f;
  static constexpr float progressSeconds = 10.f;
  /// A lane further than this from a route point (m), or turned more than `laneTurnDegrees` from the way the
  /// pilot rides there, is not the lane it keeps to.
  static constexpr float laneSearchMetres = 5.f;
  static constexpr float laneTurnDegrees = 40.f;
  /// The pilot rides over to a coin at most this far ahead (m) and this far to the side of its heading (m).
  static constexpr float coinAheadMetres = 40.f;
  static constexpr float coinAsideMetres = 3.5f;
  /// A vehicle within this far ahead (m) whose footprint comes within `trafficAsideMetres` of the bike's heading
  /// line (m, beyond its half width) is in the bike's way; the bike stays `trafficGapMetres` behind its rear.
  static constexpr float trafficLookMetres = 45.f;
  static constexpr float trafficAsideMetres = 1.f;
  static constexpr float trafficGapMetres = 6.f;
  /// The node whose children are the map's coin lines' coins.
  static constexpr const char* coinsNode = "FreeRideMap/coins";

  explicit FreeRidePilot(rv::Engine& engine) : engine_(engine) {}

  void poll(std::vector<rv::InputEvent>& out) override;

  /// What the pilot wants this frame of `dt` s for the free-ride bike (nothing without one or a route).
  BikeInput decide(float dt);
  /// The route point the pilot rides towards.
  std::size_t cursor() const { return cursor_; }
  /// The route's points as the pilot read them from the scene (empty without a route).
  const std::vector<rv::Vector3>& route() const { return route_; }
  /// Where a bike at `pos` heading `forward` joins a route: the nearest point on the ground plane, a point behind
  /// it counting 150 m further away.
  static std::size_t joinPoint(const std::vector<rv::Vector3>& points, const rv::Vector3& pos,
                               const rv::Vector3& forward);
  /// The speed (km/h) for riding on from point `k` of a route in `direction` (+1 or −1) from a straight at
  /// `cruise`: slower the more the route turns within `bendLookMetres` ahead; the end of an open route, where the
  /// pilot turns back, counts as the tightest turn.
  static float bendSpeed(const std::vector<rv::Vector3>& points, std::size_t k, int direction, bool loop,
                         float cruise);
  /// The point after `k` in `direction` on a route of `n` points: round a loop, or back from an open route's end
  /// (`turned`).
  static std::size_t step(std::size_t k, int direction, std::size_t n, bool loop, bool& turned);
  /// Where a rider heading `heading` at `point` keeps to its lane: the nearest point of a lane of `graph` within
  /// `laneSearchMetres` that runs within `laneTurnDegrees` of the heading, or `point` itself when there is none
  /// (off the roads, or riding a one-way ring the wrong way).
  static rv::Vector3 inLane(const RoadGraph& graph, const rv::Vector3& point, const rv::Vector3& heading);
  /// The fastest speed (m/s) from which a bike at `pos` heading `forward` can still stop `trafficGapMetres` behind a
  /// vehicle (centre `at`, heading `heading`, `length` × `width` m, `speed` m/s along its heading), braking at
  /// `brakingDeceleration`, or the vehicle's own speed along the bike's way; INFINITY when it is not in the way.
  static float limitBehind(const rv::Vector3& pos, const rv::Vector3& forward, const rv::Vector3& at,
                           const rv::Vector3& heading, float length, float width, float speed);
  /// The point the pilot steers for: the route point it rides towards, in its lane.
  const rv::Vector3& aim() const { return aim_; }

 private:
  void joinRide(const BikeControl& bike);
  bool offRoute(const rv::Vector3& pos) const;
  float speedLimit(const rv::Vector3& pos) const;
  /// The lane point of route point `cursor_` ridden in `direction_` (kept until either changes).
  void aimInLane();
  /// A coin lying just ahead of a bike at `pos` heading `forward`, nearest first; false when there is none.
  bool coinAhead(const rv::Vector3& pos, const rv::Vector3& forward, rv::Vector3& coin) const;
  /// `limitBehind` over the map's traffic: the slowest.
  float trafficLimit(const rv::Vector3& pos, const rv::Vector3& forward) const;

  rv::Engine& engine_;
  std::vector<rv::Vector3> route_;
  const BikeControl* bike_ = nullptr;  // the bike the cursor belongs to; a reloaded scene has a new one
  double sceneTime_ = 0.0;
  std::size_t cursor_ = 0;
  rv::Vector3 aim_;
  std::size_t aimCursor_ = SIZE_MAX;  // the route point and direction `aim_` was worked out for
  int aimDirection_ = 0;
  int direction_ = 1;  // +1 along the route, −1 back
  bool loop_ = false;
  float stuckFor_ = 0.f;
  float reverseFor_ = 0.f;
  float crashedFor_ = 0.f;
  float watchFor_ = 0.f;
  rv::Vector3 watchFrom_;
  int backOuts_ = 0;
  float lastSteer_ = 2.f;  // out of range: the first poll always sends
  float lastAccel_ = 2.f;
};

}  // namespace rivora
