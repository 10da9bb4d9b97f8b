#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BulletConvert.h"

namespace rv {

void SphereCollider::setCenter(const Vector3& center) {
  if (center == center_) return;
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  if (!(radius > 0.f)) {
    Log::error("SphereCollider: radius ", radius, " is not > 0; kept ", radius_);
    return;
  }
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

float SphereCollider::scaledRadius(const Vector3& scale) const {
  return radius_ * std::max({scale.x, scale.y, scale.z});
}

btCollisionShape* SphereCollider::createShape(const Vector3& scale) {
  const float r = scaledRadius(scale);
  if (!(r > 0.f) || !std::isfinite(r)) {
    Log::error("SphereCollider on \"", gameObject().name(),
               "\": the scaled sphere is empty; it stays out of the world");
    return nullptr;
  }
  return new btSphereShape(r);
}

bool SphereCollider::shapeContains(const Vector3& p, const Vector3& scale) const {
  const float r = scaledRadius(scale);
  return p.sqrMagnitude() <= r * r;
}

float SphereCollider::shapeVolume(const Vector3& scale) const {
  const float r = scaledRadius(scale);
  return 4.f / 3.f * MathUtil::PI * r * r * r;
}

}  // namespace rv
