#include "race/RaceRanking.h"

#include <vector>

#include "bike/BikeControl.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace rivora {

float RaceRanking::waypointFraction(const BikeControl& bike, const rv::Transform& root) {
  const std::vector<rv::Vector3>& points = bike.progress.mWayPoints;
  const auto prev = static_cast<std::size_t>(bike.progress.previousTargetCursor);
  const auto next = static_cast<std::size_t>(bike.progress.currentTargetCursor);
  if (prev >= points.size() || next >= points.size()) return 0.f;
  const float d1 = rv::Vector3::distance(root.position(), points[prev]);
  const float d2 = rv::Vector3::distance(root.position(), points[next]);
  return d1 + d2 > 0.f ? d1 / (d1 + d2) : 0.f;
}

}  // namespace rivora
