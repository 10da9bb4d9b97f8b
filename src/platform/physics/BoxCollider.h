#pragma once
#include "platform/physics/Collider.h"

namespace rv {

/// A box: `size` (m) along the object's axes around `center` (object space); both scale with the object.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& other) = default;
  std::unique_ptr<Component> clone() const override { return std::make_unique<BoxCollider>(*this); }

  Vector3 center() const { return center_; }
  void setCenter(const Vector3& center);
  Vector3 size() const { return size_; }
  /// Every edge > 0.
  void setSize(const Vector3& size);

 protected:
  btCollisionShape* createShape(const Vector3& scale) override;
  Vector3 shapeCenter() const override { return center_; }
  bool shapeContains(const Vector3& p, const Vector3& scale) const override;
  float shapeVolume(const Vector3& scale) const override;

 private:
  Vector3 center_;
  Vector3 size_{1.f, 1.f, 1.f};
};

}  // namespace rv
