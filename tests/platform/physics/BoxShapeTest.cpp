#include "platform/physics/BoxShape.h"

#include <gtest/gtest.h>

namespace rv {
namespace {

// The bounds kept for the last poses are Bullet's own box's for every pose asked, in any order, and follow a new
// margin and scaling.
TEST(BoxShape, BoundsAreBulletsForEveryPoseInAnyOrder) {
  const btVector3 half(0.3f, 0.5f, 1.1f);
  BoxShape kept(half);
  btBoxShape plain(half);
  const btTransform poses[] = {btTransform::getIdentity(),
                               btTransform(btQuaternion(btVector3(0.f, 1.f, 0.f), 0.7f), btVector3(3.f, -1.f, 8.f)),
                               btTransform(btQuaternion(btVector3(1.f, 0.f, 1.f), 0.2f), btVector3(0.f, 4.f, 0.f))};
  auto expectPlain = [&](const char* when) {
    for (int k : {0, 0, 1, 0, 1, 2, 2, 0, 1, 2, 1}) {
      btVector3 lo, hi, plainLo, plainHi;
      kept.getAabb(poses[k], lo, hi);
      plain.getAabb(poses[k], plainLo, plainHi);
      EXPECT_EQ(lo, plainLo) << when << ", pose " << k;
      EXPECT_EQ(hi, plainHi) << when << ", pose " << k;
    }
  };
  expectPlain("at first");
  kept.setMargin(0.01f);
  plain.setMargin(0.01f);
  expectPlain("with a thinner margin");
  kept.setLocalScaling(btVector3(2.f, 1.f, 0.5f));
  plain.setLocalScaling(btVector3(2.f, 1.f, 0.5f));
  expectPlain("scaled");
}

}  // namespace
}  // namespace rv
