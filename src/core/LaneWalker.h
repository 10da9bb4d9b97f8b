#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Vector3.h"

namespace rivora {

/// Walks one waypoint lane (AIWayPointReader): a closed loop of points in driving order, so every index wraps, the
/// last point leading back to the first. The track progress moves its cursor over the lane with it; the AI driver
/// and the autopilot find the point they steer at with it. It holds the lane by reference: make one where it is
/// used, while the lane lives.
class LaneWalker {
 public:
  explicit LaneWalker(const std::vector<rv::Vector3>& lane) : lane_(lane) {}

  int count() const { return static_cast<int>(lane_.size()); }
  /// Point `k`, an index of the lane.
  const rv::Vector3& point(int k) const { return lane_[static_cast<std::size_t>(k)]; }
  /// The index after `k` (0 after the last) and the one before it (the last before 0).
  int next(int k) const { return k + 1 < count() ? k + 1 : 0; }
  int previous(int k) const { return k - 1 < 0 ? count() - 1 : k - 1; }

  /// The point `metres` (> 0) along the lane from `from`: straight towards point `towards` (held to the lane's
  /// indices), then on from point to point. A walk that comes round the whole loop without getting that far ends at
  /// the last point it reached; an empty lane answers `from`.
  rv::Vector3 pointAhead(const rv::Vector3& from, int towards, float metres) const;

 private:
  const std::vector<rv::Vector3>& lane_;
};

}  // namespace rivora
