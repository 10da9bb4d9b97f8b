#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

namespace rivora::trackcook {

// The cooker works in doubles: the waypoint files are compared byte for byte with a fresh cook from any build, and
// double precision keeps every printed centimetre far from a rounding edge.
using Vec2 = glm::dvec2;  // ground plane: x right, y holds the world z (forward)
using Vec3 = glm::dvec3;  // world: x right, y up, z forward

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

/// Unit direction of a heading in degrees: 0 is +z, +90 is +x (a yaw of +90 turns forward into right).
inline Vec2 headingDir(double yawDeg) { return {std::sin(yawDeg * kDeg), std::cos(yawDeg * kDeg)}; }
/// Heading in degrees, in (-180, 180], of a ground-plane direction.
inline double headingOf(Vec2 d) { return std::atan2(d.x, d.y) / kDeg; }
/// The right-hand side of a direction of travel.
inline Vec2 rightOf(Vec2 t) { return {t.y, -t.x}; }
inline Vec3 onGround(Vec2 p, double y) { return {p.x, y, p.y}; }
inline Vec2 ground(const Vec3& p) { return {p.x, p.z}; }
/// Heading in [0, 360), the way the engine reads Euler angles back.
inline double heading360(Vec2 d) {
  double h = headingOf(d);
  return h < 0.0 ? h + 360.0 : h;
}
inline double smoothStep(double t) {
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return t * t * (3.0 - 2.0 * t);
}
inline double clampd(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace rivora::trackcook
