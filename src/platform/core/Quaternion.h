#pragma once
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Vector3.h"

namespace rv {

/// A unit quaternion rotation.
///
/// Euler angles are in degrees and compose as roll about z, then pitch about x, then yaw about y (the matrix is
/// Ry · Rx · Rz). A yaw of +90 turns forward (0, 0, 1) into right (1, 0, 0). `eulerAngles()` reads each angle back
/// in [0, 360).
struct Quaternion {
  float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

  /// Rotation by `degrees` about an exact unit axis, without normalising it (the square root and divisions would
  /// leave such an axis as it is anyway).
  static Quaternion aboutUnitAxis(float degrees, const Vector3& n) {
    const float h = degrees * MathUtil::DEG2RAD * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {}; }
  /// Inline: the bikes turn their wheels, steering and bodies by Euler angles every step, mostly about one axis,
  /// and a constant zero angle then costs no sine or cosine.
  static Quaternion euler(float pitchX, float yawY, float rollZ) {
    // Roll first, then pitch, then yaw: q = qy · qx · qz.
    return aboutUnitAxis(yawY, Vector3::up()) * aboutUnitAxis(pitchX, Vector3::right()) *
           aboutUnitAxis(rollZ, Vector3::forward());
  }
  static Quaternion euler(const Vector3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  /// Rotation by `degrees` about `axis` (need not be unit; a zero axis gives identity).
  static Quaternion angleAxis(float degrees, const Vector3& axis);
  /// Rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a zero forward.
  static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  /// The shortest rotation taking direction `from` to direction `to`.
  static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
  /// Spherical interpolation along the shortest arc, t clamped to [0, 1].
  static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle in degrees between two rotations.
  static float angle(const Quaternion& a, const Quaternion& b);

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  /// `eulerAngles().y` and `.z` alone, to the bit, without the inverse sines and tangents of the other angles: the
  /// bikes read their heading and lean every step.
  float eulerYaw() const;
  float eulerRoll() const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  /// Unit length (identity for a zero quaternion). Inline: every Transform that turns or is read after its parent
  /// turned normalises a product.
  Quaternion normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
  }

  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  /// Rotates a vector.
  constexpr Vector3 operator*(const Vector3& v) const {
    // v' = v + 2w(q × v) + 2 q × (q × v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::cross(q, v) * 2.f;
    return v + t * w + Vector3::cross(q, t);
  }
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace rv
