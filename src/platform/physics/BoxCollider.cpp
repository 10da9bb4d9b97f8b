#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/BulletConvert.h"

namespace rv {

void BoxCollider::setCenter(const Vector3& center) {
  if (center == center_) return;
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
  if (!(size.x > 0.f && size.y > 0.f && size.z > 0.f)) {
    Log::error("BoxCollider: size (", size.x, ", ", size.y, ", ", size.z, ") needs every edge > 0; kept the old size");
    return;
  }
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

btCollisionShape* BoxCollider::createShape(const Vector3& scale) {
  const Vector3 half = Vector3::scale(size_, scale) * 0.5f;
  const float smallest = std::min({half.x, half.y, half.z});
  if (!(smallest > 0.f) || !std::isfinite(half.x + half.y + half.z)) {
    Log::error("BoxCollider on \"", gameObject().name(), "\": the scaled box is empty; it stays out of the world");
    return nullptr;
  }
  auto* box = new BoxShape(bullet::toBt(half));
  // Bullet keeps the margin inside the box; a thin box needs a thinner margin to keep its size.
  box->setMargin(std::min(0.04f, 0.25f * smallest));
  return box;
}

bool BoxCollider::shapeContains(const Vector3& p, const Vector3& scale) const {
  const Vector3 half = Vector3::scale(size_, scale) * 0.5f;
  return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y && std::fabs(p.z) <= half.z;
}

float BoxCollider::shapeVolume(const Vector3& scale) const {
  const Vector3 s = Vector3::scale(size_, scale);
  return s.x * s.y * s.z;
}

}  // namespace rv
