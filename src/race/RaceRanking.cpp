#include "race/RaceRanking.h"

#include <algorithm>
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
  const rv::Vector3 p = root.position();
  const rv::Vector3& a = points[prev];
  const rv::Vector3& b = points[next];
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float length2 = abx * abx + abz * abz;  // m²
  if (!(length2 > 0.f)) return 0.f;
  const float t = ((p.x - a.x) * abx + (p.z - a.z) * abz) / length2;
  return std::clamp(t, -1.f, 1.f);
}

}  // namespace rivora
