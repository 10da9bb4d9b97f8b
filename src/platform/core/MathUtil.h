#pragma once
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace rv {

/// The scalar helpers every subsystem shares. Angles are in degrees.
struct MathUtil {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float DEG2RAD = PI / 180.f;
  static constexpr float RAD2DEG = 180.f / PI;

  static constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float clamp01(float v) { return clamp(v, 0.f, 1.f); }
  static constexpr float sign(float v) { return v >= 0.f ? 1.f : -1.f; }

  /// a + (b − a) × t with t clamped to [0, 1].
  static constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
  static constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.f; }
  /// t wrapped into [0, length).
  static float repeat(float t, float length);
  /// Triangle wave rising from 0 to length and falling back, period 2 × length.
  static float pingPong(float t, float length);
  /// The shortest signed difference from `current` to `target`, in [-180, 180).
  static float deltaAngle(float current, float target);
  /// Lerp along the shortest way between two angles, t clamped to [0, 1]. The result is not wrapped.
  static float lerpAngle(float a, float b, float t);
  /// Moves `current` towards `target` by at most `maxDelta` without passing it.
  static float moveTowards(float current, float target, float maxDelta);
  static float moveTowardsAngle(float current, float target, float maxDelta);
  /// Hermite ease between 0 and 1 of t between from and to.
  static float smoothStep(float from, float to, float t);
  static bool approximately(float a, float b);
  /// The ground-plane projection (v.x, v.z) of a position or direction.
  static constexpr Vector2 xz(const Vector3& v) { return {v.x, v.z}; }
};

}  // namespace rv
