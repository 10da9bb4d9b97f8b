#pragma once
#include <cstddef>
#include <vector>

#include "ai/BendSpeedPlan.h"
#include "bike/BikeInput.h"
#include "platform/input/InputEventSource.h"

namespace rv {
class Engine;
}

namespace rivora {

class BikeControl;

/// A virtual player for headless races: each frame it looks at the player's bike and the track ahead and moves a
/// virtual gamepad's left stick (steering on x, throttle and brake/reverse on y), so the bike is driven through the
/// same named axes a desktop player uses. It aims at a point some way along the middle lane, brakes for bends by
/// the bend plan of the lane ahead, backs out when it has been stuck for a while and presses the HUD's
/// reset-position button when that does not help or the bike left the track.
class Autopilot final : public rv::InputEventSource {
 public:
  /// Steering: full lock when the aim point is this many degrees off the heading.
  static constexpr float fullLockDegrees = 25.f;
  /// Seconds below `stuckSpeed` before backing out, and how long to back out.
  static constexpr float stuckSeconds = 2.5f;
  static constexpr float reverseSeconds = 1.5f;
  static constexpr float stuckSpeed = 3.f;  ///< BikeControl::speed units
  /// Seconds off the track (below or far from the lane) before pressing reset position.
  static constexpr float offTrackSeconds = 1.f;
  /// The cornering grip and the braking the speed plan counts on, m/s².
  static constexpr float lateralGrip = 9.f;
  static constexpr float brakingDeceleration = 7.f;

  explicit Autopilot(rv::Engine& engine) : engine_(engine) {}

  void poll(std::vector<rv::InputEvent>& out) override;

  /// The driver input this autopilot wants for a bike: `steer` and `accel` (the lane's bend plan is kept between
  /// calls). `poll` moves the stick so that the HUD reads them back, as a desktop player's pad would be read.
  BikeInput drive(const BikeControl& bike);
  static bool offTrack(const BikeControl& bike);
  /// What this autopilot wants this frame of `dt` s: `drive`, backing out when stuck and pressing the HUD's
  /// reset-position button when that does not help or the bike left the track. Nothing without a race.
  BikeInput decide(float dt);

 private:
  /// The stick position that reads `value` through the axis dead zone.
  static float stickFor(float value);

  rv::Engine& engine_;
  BendSpeedPlan plan_;  // of the lane below, built when the bike's lane changes (a new race)
  const std::vector<rv::Vector3>* planLane_ = nullptr;
  std::size_t planPoints_ = 0;
  rv::Vector3 planStart_;
  float stuckFor_ = 0.f;
  float reverseFor_ = 0.f;
  float offFor_ = 0.f;
  int backOuts_ = 0;
  float lastSteer_ = 2.f;  // out of range: the first poll always sends
  float lastAccel_ = 2.f;
};

}  // namespace rivora
