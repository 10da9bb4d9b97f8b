#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {

/// A 4×4 float matrix for transforming column vectors (p' = M · p), stored column by column as GL expects.
///
/// Projections are left-handed (the camera looks along +z) and map view depth to clip z in [−w, w].
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 identity() { return {}; }
  /// Translation × rotation × scale: scales first, then rotates, then moves.
  static Matrix4x4 trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  /// The world-to-view matrix of a camera at `position` with `rotation` (scale is never part of a view).
  static Matrix4x4 view(const Vector3& position, const Quaternion& rotation);
  /// Vertical field of view in degrees; `aspect` is width ÷ height; near and far in metres, near > 0.
  static Matrix4x4 perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  /// `halfHeight` is half the view's height in world units.
  static Matrix4x4 orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 multiplyPoint(const Vector3& p) const;  ///< with the perspective divide
  Vector3 multiplyPoint3x4(const Vector3& p) const;  ///< affine part only
  Vector3 multiplyVector(const Vector3& v) const;  ///< the 3×3 part
  /// General inverse; identity when the matrix is singular.
  Matrix4x4 inverse() const;
};

}  // namespace rv
