/*
 * Finds the point a given distance along a closed lane, using the distance up leg by leg.
 */
#include "core/LaneWalker.h"

#include <algorithm>

namespace rivora {

rv::Vector3 LaneWalker::pointAhead(const rv::Vector3& from, int towards, float metres) const {
  const int n = count();
  rv::Vector3 at = from;
  if (n == 0) return at;
  int k = std::clamp(towards, 0, n - 1);
  float left = metres;
  for (int steps = 0; steps < n; ++steps) {
    const rv::Vector3& ahead = point(k);
    const float leg = rv::Vector3::distance(at, ahead);
    // With 5 m left on a 20 m leg, the answer lies a quarter along.
    if (leg >= left && leg > 0.f) return at + (ahead - at) * (left / leg);
    left -= leg;
    at = ahead;
    k = next(k);
  }
  return at;
}

}  // namespace rivora
