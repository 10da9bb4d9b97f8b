#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BulletConvert.h"

namespace rv {

void CapsuleCollider::setCenter(const Vector3& center) {
  if (center == center_) return;
  center_ = center;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  if (!(radius > 0.f)) {
    Log::error("CapsuleCollider: radius ", radius, " is not > 0; kept ", radius_);
    return;
  }
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (!(height >= 0.f)) {
    Log::error("CapsuleCollider: height ", height, " is not ≥ 0; kept ", height_);
    return;
  }
  if (height == height_) return;
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
  if (axis == direction_) return;
  direction_ = axis;
  shapeChanged();
}

void CapsuleCollider::scaled(const Vector3& scale, float& radius, float& straight) const {
  const int a = static_cast<int>(direction_);
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  radius = radius_ * across;
  straight = std::max(0.f, height_ * scale[a] - 2.f * radius);
}

btCollisionShape* CapsuleCollider::createShape(const Vector3& scale) {
  float r = 0.f, straight = 0.f;
  scaled(scale, r, straight);
  if (!(r > 0.f) || !std::isfinite(r + straight)) {
    Log::error("CapsuleCollider on \"", gameObject().name(),
               "\": the scaled capsule is empty; it stays out of the world");
    return nullptr;
  }
  switch (direction_) {
    case X:
      return new btCapsuleShapeX(r, straight);
    case Z:
      return new btCapsuleShapeZ(r, straight);
    default:
      return new btCapsuleShape(r, straight);
  }
}

bool CapsuleCollider::shapeContains(const Vector3& p, const Vector3& scale) const {
  float r = 0.f, straight = 0.f;
  scaled(scale, r, straight);
  const int a = static_cast<int>(direction_);
  Vector3 q = p;
  q[a] = std::max(0.f, std::fabs(p[a]) - 0.5f * straight);  // distance beyond the straight part along the axis
  return q.sqrMagnitude() <= r * r;
}

float CapsuleCollider::shapeVolume(const Vector3& scale) const {
  float r = 0.f, straight = 0.f;
  scaled(scale, r, straight);
  return MathUtil::PI * r * r * (straight + 4.f / 3.f * r);
}

}  // namespace rv
