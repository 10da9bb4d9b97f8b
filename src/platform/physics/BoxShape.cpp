#include "platform/physics/BoxShape.h"

#include <cstring>

namespace rv {

void BoxShape::getAabb(const btTransform& pose, btVector3& aabbMin, btVector3& aabbMax) const {
  // The same pose bit for bit (the rows' unused fourth floats too: Bullet's setters zero them, and where they differ
  // the bounds are only worked out again).
  for (const Kept& k : kept_)
    if (k.valid && std::memcmp(&k.pose, &pose, sizeof(btTransform)) == 0) {
      aabbMin = k.lo;
      aabbMax = k.hi;
      return;
    }
  Kept& k = kept_[next_];
  next_ = 1 - next_;
  btBoxShape::getAabb(pose, k.lo, k.hi);
  k.pose = pose;
  k.valid = true;
  aabbMin = k.lo;
  aabbMax = k.hi;
}

void BoxShape::setMargin(btScalar margin) {
  kept_[0].valid = kept_[1].valid = false;
  btBoxShape::setMargin(margin);
}

void BoxShape::setLocalScaling(const btVector3& scaling) {
  kept_[0].valid = kept_[1].valid = false;
  btBoxShape::setLocalScaling(scaling);
}

void BoxShape::getPlane(btVector3& planeNormal, btVector3& planeSupport, int i) const {
  btVector4 plane(0.f, 0.f, 0.f, 0.f);
  getPlaneEquation(plane, i);
  planeNormal = btVector3(plane.getX(), plane.getY(), plane.getZ());
  planeSupport = localGetSupportingVertex(-planeNormal);
}

}  // namespace rv
