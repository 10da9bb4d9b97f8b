#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace rv {

Frustum Frustum::fromViewProjection(const Matrix4x4& vp) {
  // Gribb and Hartmann: each plane is the last row plus or minus one of the others (clip space −w ≤ x, y, z ≤ w).
  Frustum f;
  auto row = [&vp](int r) { return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  const auto w = row(3);
  for (int i = 0; i < 6; ++i) {
    const auto o = row(i / 2);
    const float s = (i % 2 == 0) ? 1.f : -1.f;
    Plane p{{w[0] + s * o[0], w[1] + s * o[1], w[2] + s * o[2]}, w[3] + s * o[3]};
    const float len = p.normal.magnitude();
    if (len > 0.f) {
      p.normal /= len;
      p.distance /= len;
    }
    f.planes[static_cast<std::size_t>(i)] = p;
  }
  return f;
}

bool Frustum::intersects(const Bounds& box) const {
  if (box.empty()) return false;
  for (const Plane& p : planes) {
    // The corner farthest along the plane's normal.
    const Vector3 c{p.normal.x >= 0.f ? box.max.x : box.min.x, p.normal.y >= 0.f ? box.max.y : box.min.y,
                    p.normal.z >= 0.f ? box.max.z : box.min.z};
    if (Vector3::dot(p.normal, c) + p.distance < 0.f) return false;
  }
  return true;
}

bool Frustum::contains(const Vector3& point) const {
  for (const Plane& p : planes)
    if (Vector3::dot(p.normal, point) + p.distance < 0.f) return false;
  return true;
}

Bounds transformBounds(const Bounds& local, const Matrix4x4& model) {
  Bounds out;
  if (local.empty()) return out;
  // Centre and half extents: the new half extents are the absolute 3×3 times the old ones.
  const Vector3 c = model.multiplyPoint3x4(local.center());
  const Vector3 e = local.extents();
  Vector3 half;
  for (int row = 0; row < 3; ++row)
    half[row] = std::fabs(model.at(row, 0)) * e.x + std::fabs(model.at(row, 1)) * e.y +
                std::fabs(model.at(row, 2)) * e.z;
  out.min = c - half;
  out.max = c + half;
  return out;
}

float distanceToBounds(const Vector3& p, const Bounds& box) {
  if (box.empty()) return 0.f;
  const Vector3 q{std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y),
                  std::clamp(p.z, box.min.z, box.max.z)};
  return Vector3::distance(p, q);
}

}  // namespace rv
