#include "ai/BendSpeedPlan.h"

#include <algorithm>
#include <cmath>

namespace rivora {

namespace {

// The radius of the circle through three points on the ground plane; a huge value when they are in line.
float radiusThrough(const rv::Vector3& a, const rv::Vector3& b, const rv::Vector3& c) {
  const float abx = b.x - a.x, abz = b.z - a.z;
  const float acx = c.x - a.x, acz = c.z - a.z;
  const float bcx = c.x - b.x, bcz = c.z - b.z;
  const float cross = std::fabs(abx * acz - abz * acx);
  const float product = std::sqrt((abx * abx + abz * abz) * (acx * acx + acz * acz) * (bcx * bcx + bcz * bcz));
  return cross > 1e-6f ? product / (2.f * cross) : 1e9f;
}

float groundDistance(const rv::Vector3& a, const rv::Vector3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

int BendSpeedPlan::wrap(int k) const {
  const int n = static_cast<int>(plan_.size());
  k %= n;
  return k < 0 ? k + n : k;
}

void BendSpeedPlan::build(const std::vector<rv::Vector3>& lane, float lateralGrip, float braking) {
  const int n = static_cast<int>(lane.size());
  corner_.assign(static_cast<std::size_t>(std::max(n, 0)), straightSpeed);
  plan_ = corner_;
  braking_ = std::max(braking, 0.1f);
  if (n < 3) return;
  auto at = [&lane, n](int k) -> const rv::Vector3& { return lane[static_cast<std::size_t>((k % n + n) % n)]; };
  for (int k = 0; k < n; ++k) {
    const float r = radiusThrough(at(k - 1), at(k), at(k + 1));
    corner_[static_cast<std::size_t>(k)] = std::min(straightSpeed, std::sqrt(std::max(lateralGrip, 0.f) * r));
  }
  plan_ = corner_;
  // Backwards round the loop twice, so the bends just after the last point reach the points before it.
  for (int pass = 0; pass < 2 * n; ++pass) {
    const int k = n - 1 - (pass % n);
    const float next = plan_[static_cast<std::size_t>((k + 1) % n)];
    const float reach = std::sqrt(next * next + 2.f * braking_ * groundDistance(at(k), at(k + 1)));
    float& v = plan_[static_cast<std::size_t>(k)];
    v = std::min(v, reach);
  }
}

float BendSpeedPlan::allowedSpeed(int previous, int next, float metresToNext) const {
  if (plan_.empty()) return straightSpeed;
  const float ahead = plannedSpeed(next);
  const float brake = std::sqrt(ahead * ahead + 2.f * braking_ * std::max(metresToNext, 0.f));
  return std::min(cornerSpeed(previous), brake);
}

}  // namespace rivora
