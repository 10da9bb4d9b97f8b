#pragma once
#include <string>
#include <vector>

#include "trackcook/TrackMath.h"

namespace rivora::trackcook {

/// One evenly spaced point of a centre line.
struct CentreSample {
  Vec2 p;                  ///< ground-plane position
  Vec2 t;                  ///< unit direction of travel
  double y = 0.0;          ///< road height on the centre line
  double curvature = 0.0;  ///< 1/m, positive in a right-hand bend
  double bank = 0.0;       ///< degrees, positive lowers the right edge
  double halfWidth = 6.0;  ///< half the asphalt width
};

/// A closed centre line, sampled every `spacing()` metres (about one), with height, banking and width.
///
/// Built either from control points (a centripetal Catmull-Rom loop, heights through a monotone cubic so that two
/// equal heights give a level stretch, banking signed by the bend) or from samples made elsewhere (the drag plan).
class CentreLine {
 public:
  struct Point {
    Vec2 p;
    double y = 0.0;
    double bank = 0.0;  ///< magnitude, degrees
  };

  /// A closed loop through `points` (world ground plane). Empty, with `error` set, when two points coincide.
  static CentreLine loop(const std::vector<Point>& points, double halfWidth, std::string& error);
  /// A loop from samples already evenly spaced by `spacing` (the last one `spacing` before the first).
  static CentreLine fromSamples(std::vector<CentreSample> samples, double spacing);

  bool empty() const { return samples_.empty(); }
  int size() const { return static_cast<int>(samples_.size()); }
  double length() const { return spacing_ * static_cast<double>(samples_.size()); }
  double spacing() const { return spacing_; }
  const CentreSample& operator[](int i) const { return samples_[static_cast<std::size_t>(wrap(i))]; }
  CentreSample& operator[](int i) { return samples_[static_cast<std::size_t>(wrap(i))]; }
  const std::vector<CentreSample>& samples() const { return samples_; }

  int wrap(int i) const {
    const int n = size();
    return ((i % n) + n) % n;
  }
  double wrapS(double s) const;
  /// The sample nearest to arc length s.
  int indexAt(double s) const;
  /// Interpolated between the two samples around s (direction renormalised).
  CentreSample at(double s) const;
  /// The road surface at arc length s and `lateral` metres to the right of the centre (banking applied).
  Vec3 surface(double s, double lateral) const;
  static Vec3 surface(const CentreSample& c, double lateral);
  /// Arc length of the sample nearest to p; `lateral` gets p's signed distance to the right of the line.
  double project(Vec2 p, double& lateral) const;
  /// Heading change over the window [s − w, s + w], divided by its length: curvature without a spline's kinks.
  double smoothedCurvature(int i, double window) const;

 private:
  std::vector<CentreSample> samples_;
  double spacing_ = 1.0;
};

}  // namespace rivora::trackcook
