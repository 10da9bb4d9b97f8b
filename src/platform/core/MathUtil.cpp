#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"

namespace rv {

float MathUtil::repeat(float t, float length) {
  if (length <= 0.f) return 0.f;
  float r = t - std::floor(t / length) * length;
  // floor can leave r == length through rounding for tiny negative t.
  return r >= length ? 0.f : r;
}

float MathUtil::pingPong(float t, float length) {
  float r = repeat(t, length * 2.f);
  return length - std::fabs(r - length);
}

float MathUtil::deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.f);
  if (d >= 180.f) d -= 360.f;
  return d;
}

float MathUtil::lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float MathUtil::moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float MathUtil::moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

float MathUtil::smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

bool MathUtil::approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

// ---- Vector2 / Vector3 / Color ----

float Vector2::angle(Vector2 a, Vector2 b) {
  float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (d < 1e-15f) return 0.f;
  return std::acos(MathUtil::clamp(dot(a, b) / d, -1.f, 1.f)) * MathUtil::RAD2DEG;
}

Vector3 Vector3::lerp(const Vector3& a, const Vector3& b, float t) {
  t = MathUtil::clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::moveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.magnitude();
  if (m <= maxDelta || m == 0.f) return target;
  return current + d / m * maxDelta;
}

float Vector3::angle(const Vector3& a, const Vector3& b) {
  float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (d < 1e-15f) return 0.f;
  return std::acos(MathUtil::clamp(dot(a, b) / d, -1.f, 1.f)) * MathUtil::RAD2DEG;
}

float Vector3::signedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
  float unsignedAngle = angle(a, b);
  return dot(axis, cross(a, b)) < 0.f ? -unsignedAngle : unsignedAngle;
}

Color Color::lerp(const Color& a, const Color& b, float t) {
  t = MathUtil::clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---- Quaternion ----

Quaternion Quaternion::angleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.f) return identity();
  float h = degrees * MathUtil::DEG2RAD * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Rows of the rotation matrix M = Ry · Rx · Rz that the decomposition needs:
// M12 = −sin(pitch), M02 = sin(yaw)cos(pitch), M22 = cos(yaw)cos(pitch), M10 = cos(pitch)sin(roll),
// M11 = cos(pitch)cos(roll). Each angle is read by its own function, so that a caller that wants one angle does
// not pay for the others and gets exactly what eulerAngles() gives.
namespace {

// −M12 clamped: sin(pitch).
float sinPitch(const Quaternion& q) { return MathUtil::clamp(-(2.f * (q.y * q.z - q.w * q.x)), -1.f, 1.f); }

// Gimbal lock: roll and yaw turn about the same axis; it is all put in yaw.
bool gimbalLocked(float sinPitch) { return std::fabs(sinPitch) > 0.99999f; }

float pitchOf(float s) { return gimbalLocked(s) ? (s > 0.f ? 90.f : -90.f) : std::asin(s) * MathUtil::RAD2DEG; }

float yawOf(const Quaternion& q, float s) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  if (gimbalLocked(s)) {
    const float m00 = 1.f - 2.f * (y * y + z * z);
    const float m20 = 2.f * (x * z - w * y);
    return std::atan2(-m20, m00) * MathUtil::RAD2DEG;
  }
  const float m02 = 2.f * (x * z + w * y);
  const float m22 = 1.f - 2.f * (x * x + y * y);
  return std::atan2(m02, m22) * MathUtil::RAD2DEG;
}

float rollOf(const Quaternion& q, float s) {
  if (gimbalLocked(s)) return 0.f;
  const float m10 = 2.f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
  return std::atan2(m10, m11) * MathUtil::RAD2DEG;
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
  const float s = sinPitch(*this);
  return {MathUtil::repeat(pitchOf(s), 360.f), MathUtil::repeat(yawOf(*this, s), 360.f),
          MathUtil::repeat(rollOf(*this, s), 360.f)};
}

float Quaternion::eulerYaw() const { return MathUtil::repeat(yawOf(*this, sinPitch(*this)), 360.f); }

float Quaternion::eulerRoll() const { return MathUtil::repeat(rollOf(*this, sinPitch(*this)), 360.f); }

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.f) return identity();
  Vector3 r = Vector3::cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.f) {
    // forward is parallel to up: any right axis will do.
    r = Vector3::cross(std::fabs(f.z) < 0.9f ? Vector3::forward() : Vector3::right(), f).normalized();
  }
  Vector3 u = Vector3::cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  if (trace > 0.f) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180.f, axis);
  }
  Vector3 c = Vector3::cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = MathUtil::clamp01(t);
  float s = dot(a, b) < 0.f ? -1.f : 1.f;
  return Quaternion{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                    a.w + (b.w * s - a.w) * t}
      .normalized();
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = MathUtil::clamp01(t);
  float d = dot(a, b);
  Quaternion e = b;
  if (d < 0.f) {
    d = -d;
    e = {-b.x, -b.y, -b.z, -b.w};
  }
  if (d > 0.9995f) return lerp(a, e, t);
  float theta = std::acos(d);
  float sa = std::sin((1.f - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return Quaternion{a.x * sa + e.x * sb, a.y * sa + e.y * sb, a.z * sa + e.z * sb, a.w * sa + e.w * sb}.normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(dot(a, b));
  return d > 0.999999f ? 0.f : std::acos(std::min(d, 1.f)) * 2.f * MathUtil::RAD2DEG;
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float total = angle(from, to);
  if (total == 0.f) return to;
  return slerp(from, to, std::min(1.f, maxDegrees / total));
}

}  // namespace rv
