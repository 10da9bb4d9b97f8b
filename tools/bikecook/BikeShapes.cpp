#include "bikecook/BikeShapes.h"

#include <algorithm>
#include <cmath>

namespace rivora::bikecook {

using trackcook::kDeg;
using trackcook::kPi;

namespace {

// Any unit vector square to `d`.
Vec3 anyPerpendicular(const Vec3& d) {
  const Vec3 helper = std::fabs(d.y) < 0.9 ? Vec3(0.0, 1.0, 0.0) : Vec3(1.0, 0.0, 0.0);
  return glm::normalize(glm::cross(d, helper));
}

Vec2 centroid(const std::vector<Vec2>& points) {
  Vec2 c{0.0, 0.0};
  for (const Vec2& p : points) c += p;
  return c / static_cast<double>(points.size());
}

// The outward normal of the outline edge a → b of a convex outline around `inside`.
Vec2 outward(const Vec2& a, const Vec2& b, const Vec2& inside) {
  Vec2 n{b.y - a.y, a.x - b.x};
  if (glm::dot(n, 0.5 * (a + b) - inside) < 0.0) n = -n;
  return n;
}

}  // namespace

void BikeShapes::box(MeshPart& part, const Vec3& c, const Vec3& size) {
  const Vec3 h = 0.5 * size;
  auto p = [&](double sx, double sy, double sz) { return Vec3(c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z); };
  const Vec2 u0{0, 0}, u1{1, 0}, u2{1, 1}, u3{0, 1};
  part.quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), u0, u1, u2, u3, {0, 0, 1});
  part.quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), u0, u1, u2, u3, {0, 0, -1});
  part.quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), u0, u1, u2, u3, {1, 0, 0});
  part.quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), u0, u1, u2, u3, {-1, 0, 0});
  part.quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), u0, u1, u2, u3, {0, 1, 0});
  part.quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), u0, u1, u2, u3, {0, -1, 0});
}

void BikeShapes::tube(MeshPart& part, const Vec3& a, const Vec3& b, double radius, int sides) {
  const Vec3 axis = b - a;
  const double length = glm::length(axis);
  if (length < 1e-9 || sides < 3) return;
  const Vec3 d = axis / length;
  const Vec3 u = anyPerpendicular(d), v = glm::cross(d, u);
  std::vector<Vec3> around;
  for (int i = 0; i < sides; ++i) {
    const double t = 2.0 * kPi * (i + 0.5) / sides;
    around.push_back(u * std::cos(t) + v * std::sin(t));
  }
  for (int i = 0; i < sides; ++i) {
    const Vec3& o0 = around[static_cast<std::size_t>(i)];
    const Vec3& o1 = around[static_cast<std::size_t>((i + 1) % sides)];
    const double s0 = static_cast<double>(i) / sides, s1 = static_cast<double>(i + 1) / sides;
    part.quad(a + o0 * radius, a + o1 * radius, b + o1 * radius, b + o0 * radius, {s0, 0}, {s1, 0}, {s1, length},
              {s0, length}, o0 + o1);
    part.triangle(a, a + o1 * radius, a + o0 * radius, {0.5, 0.5}, {s1, 0}, {s0, 0}, -d);
    part.triangle(b, b + o0 * radius, b + o1 * radius, {0.5, 0.5}, {s0, 1}, {s1, 1}, d);
  }
}

void BikeShapes::slab(MeshPart& part, const std::vector<Vec2>& outline, double halfBottom, double halfTop,
                      double centreX) {
  if (outline.size() < 3) return;
  double lo = outline[0].y, hi = outline[0].y;
  for (const Vec2& p : outline) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  auto half = [&](double y) {
    return hi > lo ? halfBottom + (halfTop - halfBottom) * (y - lo) / (hi - lo) : halfBottom;
  };
  auto at = [&](const Vec2& p, double side) { return Vec3(centreX + side * half(p.y), p.y, p.x); };
  const Vec2 mid = centroid(outline);
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& a = outline[i];
    const Vec2& b = outline[(i + 1) % n];
    const Vec2 o = outward(a, b, mid);
    part.quad(at(a, -1), at(a, 1), at(b, 1), at(b, -1), {a.x, 0}, {a.x, 1}, {b.x, 1}, {b.x, 0}, {0.0, o.y, o.x});
  }
  // The two sides, fanned from the middle of the outline.
  for (double side : {-1.0, 1.0}) {
    const Vec3 c = at(mid, side);
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2& a = outline[i];
      const Vec2& b = outline[(i + 1) % n];
      part.triangle(c, at(a, side), at(b, side), {mid.x, mid.y}, {a.x, a.y}, {b.x, b.y}, {side, 0.0, 0.0});
    }
  }
}

void BikeShapes::ring(MeshPart& part, const Vec3& centre, const std::vector<Vec2>& profile, int segments) {
  sweep(part, centre, profile, 0.0, 360.0, segments, false);
}

void BikeShapes::arc(MeshPart& part, const Vec3& centre, const std::vector<Vec2>& profile, double fromDeg, double toDeg,
                     int segments) {
  sweep(part, centre, profile, fromDeg, toDeg, segments, true);
}

void BikeShapes::sweep(MeshPart& part, const Vec3& centre, const std::vector<Vec2>& profile, double fromDeg,
                       double toDeg, int segments, bool capped) {
  if (profile.size() < 3 || segments < 1) return;
  const Vec2 mid = centroid(profile);
  const std::size_t n = profile.size();
  // Angle 0 points up and +90 forward, so a positive sweep runs over the top towards the front.
  auto at = [&](const Vec2& p, double angle) {
    return centre + Vec3(p.y, p.x * std::cos(angle), p.x * std::sin(angle));
  };
  const double a0 = fromDeg * kDeg, a1 = toDeg * kDeg;
  for (int s = 0; s < segments; ++s) {
    const double t0 = a0 + (a1 - a0) * s / segments, t1 = a0 + (a1 - a0) * (s + 1) / segments;
    const double tm = 0.5 * (t0 + t1);
    const double u0 = static_cast<double>(s) / segments, u1 = static_cast<double>(s + 1) / segments;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2& a = profile[i];
      const Vec2& b = profile[(i + 1) % n];
      const Vec2 o = outward(a, b, mid);
      const Vec3 facing(o.y, o.x * std::cos(tm), o.x * std::sin(tm));
      const double v0 = static_cast<double>(i) / n, v1 = static_cast<double>(i + 1) / n;
      part.quad(at(a, t0), at(a, t1), at(b, t1), at(b, t0), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, facing);
    }
  }
  if (!capped) return;
  for (const auto& [angle, sign] : {std::pair{a0, -1.0}, std::pair{a1, 1.0}}) {
    // The end faces look along the sweep's direction of travel there (the derivative of `at`).
    const Vec3 along = Vec3(0.0, -std::sin(angle), std::cos(angle)) * (a1 > a0 ? sign : -sign);
    const Vec3 c = at(mid, angle);
    for (std::size_t i = 0; i < n; ++i)
      part.triangle(c, at(profile[i], angle), at(profile[(i + 1) % n], angle), {0.5, 0.5}, {0, 0}, {1, 0}, along);
  }
}

Vec3 BikeShapes::rotateX(const Vec3& p, double degrees) {
  const double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

MeshPart BikeShapes::inFrame(const MeshPart& part, const Vec3& origin, double pitch) {
  MeshPart out(part.name(), part.material());
  const std::vector<Vec3>& pos = part.positions();
  const std::vector<Vec3>& nrm = part.normals();
  const std::vector<Vec2>& uv = part.uvs();
  const std::vector<std::uint32_t>& idx = part.indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    const std::uint32_t i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
    auto moved = [&](std::uint32_t i) { return rotateX(pos[i] - origin, -pitch); };
    out.triangle(moved(i0), moved(i1), moved(i2), uv[i0], uv[i1], uv[i2], rotateX(nrm[i0], -pitch));
  }
  return out;
}

}  // namespace rivora::bikecook
