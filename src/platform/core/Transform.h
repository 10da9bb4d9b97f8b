#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {

class GameObject;

/// Position, rotation and scale of one object relative to its parent, and the object tree.
///
/// The world pose is cached and recomputed on demand after a change above it. World scale is the "lossy" product
/// of the local scales (exact unless a rotated parent scales non-uniformly).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void setLocalPosition(const Vector3& p);
  void setLocalRotation(const Quaternion& q);
  void setLocalScale(const Vector3& s);
  /// Local Euler angles in degrees, each read back in [0, 360).
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Quaternion::euler(degrees)); }

  // World pose.
  // Inline: the physics and the bikes read poses many times a step, and a clean node needs no call.
  Vector3 position() const {
    if (dirty_) updateWorld();
    return worldPosition_;
  }
  Quaternion rotation() const {
    if (dirty_) updateWorld();
    return worldRotation_;
  }
  Vector3 lossyScale() const {
    if (dirty_) updateWorld();
    return worldScale_;
  }
  void setPosition(const Vector3& p);
  void setRotation(const Quaternion& q);
  void setPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::euler(degrees)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  /// Local point → world point (with scale), and back.
  Vector3 transformPoint(const Vector3& p) const;
  Vector3 inverseTransformPoint(const Vector3& p) const;
  /// Local direction → world direction (rotation only), and back.
  Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 inverseTransformDirection(const Vector3& d) const { return rotation().inverse() * d; }

  void translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
  /// Rotates by Euler angles about the local axes.
  void rotate(const Vector3& eulerDegrees) { setLocalRotation(localRotation_ * Quaternion::euler(eulerDegrees)); }
  /// Turns forward towards `target` with up as close to `worldUp` as possible.
  void lookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  int siblingIndex() const;
  /// Re-parents. With `worldPositionStays` the world pose is kept (the local pose changes), otherwise the local pose
  /// is kept. A null parent makes this a root. Parenting to itself or to a descendant is refused.
  bool setParent(Transform* parent, bool worldPositionStays = true);
  /// Child by path "a/b/c" relative to this transform; null when any step is missing.
  Transform* find(std::string_view path) const;
  /// The first transform named `name` anywhere below this one (depth first, children in order); null when none.
  Transform* findDescendant(std::string_view name) const;
  bool isChildOf(const Transform& ancestor) const;

 private:
  void markDirty();
  void updateWorld() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1.f, 1.f, 1.f};

  mutable bool dirty_ = true;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1.f, 1.f, 1.f};
};

}  // namespace rv
