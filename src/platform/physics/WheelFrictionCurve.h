#pragma once

namespace rv {

/// A tyre's grip as a function of slip: the friction coefficient the tyre develops, before `stiffness` and the load.
///
/// The curve is two cubic pieces with a flat tail:
///   0 ≤ s ≤ extremumSlip:            rises from 0 to extremumValue, slope 2·extremumValue/extremumSlip at 0, flat
///                                     at the extremum (value = extremumValue · t · (2 − t), t = s / extremumSlip)
///   extremumSlip ≤ s ≤ asymptoteSlip: eases from extremumValue to asymptoteValue with flat ends
///                                     (smoothstep, u = (s − extremumSlip) / (asymptoteSlip − extremumSlip))
///   s ≥ asymptoteSlip:               asymptoteValue
/// The curve is even: `evaluate(−s) == evaluate(s)`. Slip units are the caller's (a slip ratio forwards, a slip angle
/// in radians sideways); values are dimensionless friction coefficients.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;  ///< multiplies the curve's value (grip of the surface or the tyre)

  /// The curve's value at `slip`, without `stiffness`.
  float evaluate(float slip) const;

  static WheelFrictionCurve forwardDefault() { return {0.4f, 1.f, 0.8f, 0.5f, 1.f}; }
  static WheelFrictionCurve sidewaysDefault() { return {0.2f, 1.f, 0.5f, 0.75f, 1.f}; }
};

}  // namespace rv
