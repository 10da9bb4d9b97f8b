#pragma once
#include <vector>

#include "platform/core/Vector3.h"

namespace rivora {

/// How fast a bike may ride at each point of a closed waypoint lane so that it makes every bend ahead: each point's
/// cornering speed comes from the radius of the circle through it and its two neighbours (v = √(grip × r)), and a
/// pass backwards round the loop lowers each point to what braking at `braking` can still bring down to the next.
/// Built once per lane (it allocates); the look-ups of the race steps only read it.
///
/// Units: m, m/s, m/s².
class BendSpeedPlan {
 public:
  /// No point is planned faster than this (a straight).
  static constexpr float straightSpeed = 200.f;

  void build(const std::vector<rv::Vector3>& lane, float lateralGrip, float braking);
  bool empty() const { return plan_.empty(); }
  int size() const { return static_cast<int>(plan_.size()); }

  /// The cornering speed at point `k` (the bend itself, no look-ahead).
  float cornerSpeed(int k) const { return corner_[static_cast<std::size_t>(wrap(k))]; }
  /// The fastest speed at point `k` from which every bend after it can still be made.
  float plannedSpeed(int k) const { return plan_[static_cast<std::size_t>(wrap(k))]; }
  /// The fastest speed for a bike `metresToNext` short of point `next` that rides from point `previous`: the bend
  /// it is in and the braking still needed before `next`.
  float allowedSpeed(int previous, int next, float metresToNext) const;

 private:
  int wrap(int k) const;

  std::vector<float> corner_;
  std::vector<float> plan_;
  float braking_ = 1.f;
};

}  // namespace rivora
