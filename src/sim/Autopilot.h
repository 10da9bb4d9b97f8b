#pragma once
#include "platform/input/InputEventSource.h"

namespace rv {
class Engine;
}

namespace rivora {

class BikeControl;

/// A virtual player for headless races: each frame it looks at the player's bike and the track ahead and moves a
/// virtual gamepad's left stick (steering on x, throttle and brake/reverse on y), so the bike is driven through the
/// same named axes a desktop player uses. It aims at a point some way along the middle lane, brakes for bends by
/// how sharply the lane turns ahead, and backs out when it has been stuck for a while.
class Autopilot final : public rv::InputEventSource {
 public:
  /// Steering: full lock when the aim point is this many degrees off the heading.
  static constexpr float fullLockDegrees = 25.f;
  /// Seconds below `stuckSpeed` before backing out, and how long to back out.
  static constexpr float stuckSeconds = 2.5f;
  static constexpr float reverseSeconds = 1.5f;
  static constexpr float stuckSpeed = 3.f;  ///< BikeControl::speed units

  explicit Autopilot(rv::Engine& engine) : engine_(engine) {}

  void poll(std::vector<rv::InputEvent>& out) override;

  /// The stick values for a bike (pure, for tests): steering −1..1 and throttle −1..1.
  struct Command {
    float steer = 0.f;
    float throttle = 0.f;
  };
  static Command drive(const BikeControl& bike);

 private:
  /// The stick position that reads `value` through the axis dead zone.
  static float stickFor(float value);

  rv::Engine& engine_;
  float stuckFor_ = 0.f;
  float reverseFor_ = 0.f;
  float lastSteer_ = 2.f;  // out of range: the first poll always sends
  float lastThrottle_ = 2.f;
};

}  // namespace rivora
