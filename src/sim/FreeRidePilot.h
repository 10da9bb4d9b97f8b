#pragma once
#include <cstddef>
#include <vector>

#include "bike/BikeInput.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputEventSource.h"

namespace rv {
class Engine;
}

namespace rivora {

class BikeControl;

/// A virtual player for headless free rides: it rides the map's test route (the children of its node "testRoute",
/// in order, through the coin lines) through the same virtual gamepad stick as the race autopilot, slowing for the
/// bends ahead: round and round a route that closes a loop, there and back again along one that does not. Stuck,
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

 private:
  void joinRide(const BikeControl& bike);
  bool offRoute(const rv::Vector3& pos) const;
  float speedLimit(const rv::Vector3& pos) const;

  rv::Engine& engine_;
  std::vector<rv::Vector3> route_;
  const BikeControl* bike_ = nullptr;  // the bike the cursor belongs to; a reloaded scene has a new one
  double sceneTime_ = 0.0;
  std::size_t cursor_ = 0;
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
