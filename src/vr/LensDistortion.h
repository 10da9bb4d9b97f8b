#pragma once
#include <array>

namespace rivora {

/// The viewer's lens model: a point at distance r from the lens centre (in units of the eye's half width) is seen
/// at distort(r) = r × (1 + k1 r² + k2 r⁴). The stereo view draws its picture pre-distorted with the inverse so that
/// the lens's pincushion cancels it.
class LensDistortion {
 public:
  using Coefficients = std::array<float, 2>;  ///< k1, k2
  /// The viewer's default coefficients.
  static constexpr Coefficients defaultCoef{0.34f, 0.55f};
  /// The inverse stops when two successive estimates differ by at most this.
  static constexpr float inverseTolerance = 1e-4f;
  /// A bound on the inverse's steps; the secant method needs fewer than ten over the viewer's range.
  static constexpr int inverseMaxSteps = 64;

  /// r × (1 + k1 r² + k2 r⁴), by Horner's scheme from the last coefficient to the first.
  static float distort(float r, const Coefficients& coef = defaultCoef);
  /// The x with distort(x) = r, by the secant method from 0 and 1.
  static float distortInv(float r, const Coefficients& coef = defaultCoef);
};

}  // namespace rivora
