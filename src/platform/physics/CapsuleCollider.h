#pragma once
#include "platform/physics/Collider.h"

namespace rv {

/// A capsule around `center` (object space) along one of the object's axes: `height` (m) from end to end, caps
/// included, and `radius` (m). The height scales with that axis, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider& other) = default;
  std::unique_ptr<Component> clone() const override { return std::make_unique<CapsuleCollider>(*this); }

  Vector3 center() const { return center_; }
  void setCenter(const Vector3& center);
  float radius() const { return radius_; }
  /// > 0.
  void setRadius(float radius);
  float height() const { return height_; }
  /// ≥ 0; a height below twice the radius makes a sphere.
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis axis);

 protected:
  btCollisionShape* createShape(const Vector3& scale) override;
  Vector3 shapeCenter() const override { return center_; }
  bool shapeContains(const Vector3& p, const Vector3& scale) const override;
  float shapeVolume(const Vector3& scale) const override;

 private:
  /// Scaled radius and length of the straight part between the caps' centres, m.
  void scaled(const Vector3& scale, float& radius, float& straight) const;

  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.f;
  Axis direction_ = Y;
};

}  // namespace rv
