/*
 * Builds the model, view and projection matrices and applies or inverts them. The builders start
 * from the default identity and overwrite only the entries that differ, so an entry they leave
 * alone still counts. A vertex passes through the product projection * view * model, whose
 * rightmost factor acts first. The view builder reuses the pose builder and the direction
 * transform, and the point transform adds its divide to the affine one.
 */
#include "platform/render/Matrix4x4.h"

#include <cmath>

#include "platform/core/MathUtil.h"

namespace rv {

// Each of the first three columns is a rotated local axis times that axis's scale, with the
// position in the fourth. The rotation terms hold only for a unit quaternion, and q is not
// normalized here, so the caller must pass one.
Matrix4x4 Matrix4x4::trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  r.m[0] = (1.f - 2.f * (y * y + z * z)) * s.x;
  r.m[1] = (2.f * (x * y + w * z)) * s.x;
  r.m[2] = (2.f * (x * z - w * y)) * s.x;
  r.m[3] = 0.f;
  r.m[4] = (2.f * (x * y - w * z)) * s.y;
  r.m[5] = (1.f - 2.f * (x * x + z * z)) * s.y;
  r.m[6] = (2.f * (y * z + w * x)) * s.y;
  r.m[7] = 0.f;
  r.m[8] = (2.f * (x * z + w * y)) * s.z;
  r.m[9] = (2.f * (y * z - w * x)) * s.z;
  r.m[10] = (1.f - 2.f * (x * x + y * y)) * s.z;
  r.m[11] = 0.f;
  r.m[12] = p.x;
  r.m[13] = p.y;
  r.m[14] = p.z;
  r.m[15] = 1.f;
  return r;
}

Matrix4x4 Matrix4x4::view(const Vector3& position, const Quaternion& rotation) {
  // The inverse of a rigid pose: transpose the rotation, then move the camera to the origin.
  Matrix4x4 r = trs({}, rotation.normalized(), Vector3::one());
  Matrix4x4 v;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) v.at(row, col) = r.at(col, row);
  // The world position has to be turned into view axes before it is negated. With no rotation and
  // a camera at (0, 0, 5), the column becomes (0, 0, -5), which puts the world origin at view z =
  // -5, behind the camera.
  const Vector3 t = v.multiplyVector(position);
  v.at(0, 3) = -t.x;
  v.at(1, 3) = -t.y;
  v.at(2, 3) = -t.z;
  return v;
}

// Clip w is the view depth, so the later divide shrinks distant things. With n = 1 and f = 3,
// m[10] is 2 and m[14] is -3: depth 1 gives -1 / 1 = -1 and depth 3 gives 3 / 3 = 1. Equal planes
// or a zero aspect would divide by zero.
Matrix4x4 Matrix4x4::perspective(float fovDegrees, float aspect, float n, float f) {
  const float cot = 1.f / std::tan(fovDegrees * 0.5f * MathUtil::DEG2RAD);
  Matrix4x4 r;
  r.m[0] = cot / aspect;
  r.m[5] = cot;
  r.m[10] = (f + n) / (f - n);
  r.m[11] = 1.f;
  r.m[14] = -2.f * f * n / (f - n);
  // Clears the identity's 1, which would otherwise add to the depth in w.
  r.m[15] = 0.f;
  return r;
}

// Depth maps linearly and w stays 1 from the identity. With n = 1 and f = 3, m[10] is 1 and m[14]
// is -2, so depth 1 gives -1 and depth 3 gives 1.
Matrix4x4 Matrix4x4::orthographic(float halfHeight, float aspect, float n, float f) {
  Matrix4x4 r;
  r.m[0] = 1.f / (halfHeight * aspect);
  r.m[5] = 1.f / halfHeight;
  r.m[10] = 2.f / (f - n);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float s = 0.f;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  const Vector3 a = multiplyPoint3x4(p);
  // A point with w of 0 has no finite image, so it comes back undivided. A negative w still
  // divides, which flips the signs of the coordinates.
  return w != 0.f ? a / w : a;
}

Vector3 Matrix4x4::multiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move.
Vector3 Matrix4x4::multiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion (the classic 4×4 adjugate).
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Row 0 of the adjugate times column 0 of the matrix gives the determinant, reusing cofactors
  // already computed.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Only an exact zero counts as singular, for example a pose with a scale of 0 on one axis; a
  // tiny determinant still divides and can give huge entries.
  if (det == 0.f) return {};
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace rv
