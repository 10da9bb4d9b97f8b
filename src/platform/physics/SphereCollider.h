#pragma once
#include "platform/physics/Collider.h"

namespace rv {

/// A sphere of `radius` (m, times the object's largest scale) around `center` (object space).
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider& other) = default;
  std::unique_ptr<Component> clone() const override { return std::make_unique<SphereCollider>(*this); }

  Vector3 center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  /// > 0.
  void setRadius(float radius);

 protected:
  btCollisionShape* createShape(const Vector3& scale) override;
  Vector3 shapeCenter() const override { return center_; }
  bool shapeContains(const Vector3& p, const Vector3& scale) const override;
  float shapeVolume(const Vector3& scale) const override;

 private:
  float scaledRadius(const Vector3& scale) const;

  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace rv
