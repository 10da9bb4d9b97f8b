#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rivora {

/// Tilt steering from the accelerometer: tipping the device sideways steers the bike. The HUD reads
/// `instance->inputRatio` every physics step when tilt steering is on.
class GravityControl : public rv::Behaviour<GravityControl> {
 public:
  static inline GravityControl* instance = nullptr;

  /// Sideways x acceleration (g) is amplified so that a tilt of about 45 degrees (0.714 g) already steers fully.
  static constexpr float TILT_GAIN = 1.4f;

  float inputRatio = 0.f;  ///< steering, -1 (left) to 1 (right)
  float accelerometerUpdateInterval = 1.f / 60.f;  ///< s
  float lowPassKernelWidthInSeconds = 1.f;         ///< s
  float lowPassFilterFactor = 0.f;
  rv::Vector3 lowPassValue;  ///< g

  void awake() override;
  void onDestroy() override;
  void start() override;
  void update() override;

  /// Moves `lowPassValue` towards the current acceleration by `lowPassFilterFactor` and returns it. A smoothed
  /// reading for whoever wants one; the steering itself uses the raw tilt.
  rv::Vector3 lowPassFilterAccelerometer();

  /// The steering for a sideways acceleration of `x` g.
  static float ratioFromTilt(float x);
};

}  // namespace rivora
