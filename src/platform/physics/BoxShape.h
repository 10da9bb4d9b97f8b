#pragma once
#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace rv {

/// A box collider's shape: Bullet's box, keeping its bounds for the last two poses asked. A body's box touching the
/// track is asked for its bounds three times per track mesh in each step: twice at its pose in the world, once in
/// the mesh's frame, the same poses for every mesh of a track that stands where it was modelled. (The box's bounds
/// change only with its size, scaling and margin, each of which forgets the kept ones.)
class BoxShape : public btBoxShape {
 public:
  explicit BoxShape(const btVector3& halfExtents) : btBoxShape(halfExtents) {}

  void getAabb(const btTransform& pose, btVector3& aabbMin, btVector3& aabbMax) const override;
  void setMargin(btScalar margin) override;
  void setLocalScaling(const btVector3& scaling) override;
  /// The face plane `i`, as the base works it out, with the plane zeroed before it is filled in: the base's inline
  /// version leaves it unset until a virtual call the compiler cannot follow, and compiled here it warns.
  void getPlane(btVector3& planeNormal, btVector3& planeSupport, int i) const override;

 private:
  struct Kept {
    bool valid = false;
    btTransform pose;
    btVector3 lo, hi;
  };
  mutable Kept kept_[2];
  mutable int next_ = 0;  // the entry the next new pose replaces
};

}  // namespace rv
