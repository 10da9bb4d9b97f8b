#pragma once
#include <complex>
#include <vector>

#include "trackcook/CentreLine.h"

namespace rivora::trackcook {

/// The shape of a closed centre line with position, size, rotation, start point, direction and mirroring taken
/// out: 128 points evenly spaced by arc length, centred, scaled to a unit mean square radius.
class ShapeSignature {
 public:
  static constexpr int points = 128;

  static ShapeSignature of(const CentreLine& line);
  /// From a loop of ground points (the control polygon of a sketch, say); the points are resampled by arc length.
  static ShapeSignature of(const std::vector<Vec2>& loop);

  /// 0 for the same shape, rising towards 1: sqrt(1 − c²) for the best correlation c over every rotation, start
  /// point, direction and mirror image (the Procrustes distance of the two point sets).
  static double distance(const ShapeSignature& a, const ShapeSignature& b);

 private:
  std::vector<std::complex<double>> z_;
};

}  // namespace rivora::trackcook
