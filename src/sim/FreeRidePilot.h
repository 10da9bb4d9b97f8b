#pragma once
#include <cstddef>
#include <vector>

#include "bike/BikeInput.h"
#include "platform/input/InputEventSource.h"

namespace rv {
class Engine;
}

namespace rivora {

class BikeControl;
class FreeRideRoute;

/// A virtual player for headless free rides: it rides the map's test route (`FreeRideRoute`) through the same
/// virtual gamepad stick as the race autopilot, slowing for the bends ahead, backing out when stuck and pressing
/// the HUD's reset-position button (which restarts the ride at a spawn point) when that does not help.
class FreeRidePilot final : public rv::InputEventSource {
 public:
  static constexpr float fullLockDegrees = 25.f;
  static constexpr float reachMetres = 7.f;       ///< a route point counts as passed this close
  static constexpr float stuckSeconds = 2.5f;
  static constexpr float reverseSeconds = 1.5f;
  static constexpr float stuckSpeed = 3.f;         ///< km/h
  static constexpr float offRouteMetres = 40.f;    ///< further than this from the point ahead is lost
  static constexpr float crashedSeconds = 4.f;     ///< crashed this long without the ride restarting: reset

  explicit FreeRidePilot(rv::Engine& engine) : engine_(engine) {}

  void poll(std::vector<rv::InputEvent>& out) override;

  /// What the pilot wants this frame of `dt` s for the free-ride bike (nothing without one or a route).
  BikeInput decide(float dt);
  /// The route point the pilot rides towards.
  std::size_t cursor() const { return cursor_; }
  /// The point nearest to `pos` on the ground plane, where the pilot joins a route.
  static std::size_t nearestPoint(const std::vector<rv::Vector3>& points, const rv::Vector3& pos);
  /// The speed (km/h) for riding into the bend at point `k` of `points` from a straight at `cruise`.
  static float bendSpeed(const std::vector<rv::Vector3>& points, std::size_t k, bool loop, float cruise);

 private:
  rv::Engine& engine_;
  const BikeControl* bike_ = nullptr;  // the bike the cursor belongs to; a reloaded scene has a new one
  double sceneTime_ = 0.0;
  std::size_t cursor_ = 0;
  float stuckFor_ = 0.f;
  float reverseFor_ = 0.f;
  float crashedFor_ = 0.f;
  int backOuts_ = 0;
  float lastSteer_ = 2.f;  // out of range: the first poll always sends
  float lastAccel_ = 2.f;
};

}  // namespace rivora
