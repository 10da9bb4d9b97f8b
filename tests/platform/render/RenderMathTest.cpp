/*
 * Checks the matrix, bounds and frustum arithmetic used for rendering against hand-worked numbers,
 * without a graphics device. Points go through multiplyPoint, which divides by w, so projected
 * results compare directly with normalised device coordinates. The camera looks along +z, and
 * depth runs from −1 at the near plane to 1 at the far plane. Comparisons allow 1e-4 per component
 * because the trigonometry is not exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Frustum.h"
#include "platform/render/Matrix4x4.h"

namespace rv {
namespace {

void expectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(RenderMathTest, ProjectionsMapTheViewVolumeOntoTheUnitCube) {
  // Tangent of half the 60° vertical angle. At depth 10 the top edge is y = 10·t = 5.77 and, with
  // aspect 2, the right edge is x = 11.55. The depth there is 100.5/99.5 − 100/(99.5·10) = 0.9095.
  const float t = std::tan(30.f * 3.14159265f / 180.f);
  const Matrix4x4 p = Matrix4x4::perspective(60.f, 2.f, 0.5f, 100.f);
  const Matrix4x4 o = Matrix4x4::orthographic(5.f, 2.f, 0.5f, 100.f);
  struct Case {
    const char* what;
    const Matrix4x4* m;
    Vector3 view, ndc;
  };
  const Case cases[] = {
      {"perspective near centre", &p, {0, 0, 0.5f}, {0, 0, -1}},
      {"perspective far centre", &p, {0, 0, 100}, {0, 0, 1}},
      {"perspective right top edge", &p, {10 * t * 2.f, 10 * t, 10}, {1, 1, 0.909548f}},
      {"orthographic near corner", &o, {-10, -5, 0.5f}, {-1, -1, -1}},
      {"orthographic far corner", &o, {10, 5, 100}, {1, 1, 1}},
  };
  for (const Case& c : cases) expectNear(c.m->multiplyPoint(c.view), c.ndc, c.what);
}

TEST(RenderMathTest, AViewMatrixPutsWhatTheCameraFacesOnItsPlusZ) {
  // Yawed +90°: the camera faces +x.
  const Quaternion yaw = Quaternion::euler(0.f, 90.f, 0.f);
  const Matrix4x4 v = Matrix4x4::view({1, 2, 3}, yaw);
  expectNear(v.multiplyPoint({6, 2, 3}), {0, 0, 5}, "ahead");
  expectNear(v.multiplyPoint({1, 4, 3}), {0, 2, 0}, "above");
  // The view undoes the camera's pose.
  const Matrix4x4 pose = Matrix4x4::trs({1, 2, 3}, yaw, Vector3::one());
  expectNear((v * pose).multiplyPoint({0.3f, -2.f, 7.f}), {0.3f, -2.f, 7.f}, "view × pose");
}

TEST(RenderMathTest, InverseUndoesAScaledRotatedMove) {
  // Three different scales combined with a rotation, so transposing the rotation part alone would
  // not undo the matrix.
  const Matrix4x4 m = Matrix4x4::trs({4, -1, 2}, Quaternion::euler(20.f, 50.f, -30.f), {2, 3, 0.5f});
  const Vector3 p{0.7f, -1.2f, 3.3f};
  expectNear(m.inverse().multiplyPoint(m.multiplyPoint(p)), p, "round trip");
}

TEST(RenderMathTest, WorldBoundsFollowTheRotation) {
  Bounds local;
  local.encapsulate({-2, -0.5f, -0.5f});
  local.encapsulate({2, 0.5f, 0.5f});
  // The yaw swings the 4 m long x axis onto z: the box becomes 1 m wide around x = 10 and spans −2
  // to 2 in z. From z = 5 its nearest face is therefore 3 m away.
  const Bounds w = transformBounds(local, Matrix4x4::trs({10, 0, 0}, Quaternion::euler(0.f, 90.f, 0.f), {1, 1, 1}));
  expectNear(w.min, {9.5f, -0.5f, -2.f}, "min");
  expectNear(w.max, {10.5f, 0.5f, 2.f}, "max");
  EXPECT_FLOAT_EQ(distanceToBounds({10, 0, 5}, w), 3.f);
  EXPECT_FLOAT_EQ(distanceToBounds({10, 0, 0}, w), 0.f);
}

TEST(RenderMathTest, FrustumKeepsBoxesThatReachIntoTheView) {
  const Matrix4x4 vp = Matrix4x4::perspective(60.f, 1.f, 0.3f, 100.f) * Matrix4x4::view({}, Quaternion::identity());
  const Frustum f = Frustum::fromViewProjection(vp);
  auto box = [](Vector3 lo, Vector3 hi) {
    Bounds b;
    b.encapsulate(lo);
    b.encapsulate(hi);
    return b;
  };
  struct Case {
    const char* what;
    Bounds b;
    bool inside;
  };
  const Case cases[] = {
      {"ahead", box({-1, -1, 4}, {1, 1, 6}), true},
      {"behind", box({-1, -1, -6}, {1, 1, -4}), false},
      {"straddling the near plane", box({-1, -1, -1}, {1, 1, 1}), true},
      {"left of the view", box({-20, -1, 4}, {-10, 1, 6}), false},
      {"past the far plane", box({-1, -1, 101}, {1, 1, 110}), false},
      {"a long road reaching in from the side", box({-500, -1, 4}, {0, 1, 6}), true},
      {"empty", Bounds{}, false},
  };
  // The straddling box has no corner in view, since at z = 1 the view reaches only 0.58 sideways,
  // and the road's centre lies far outside. A test of corners alone would drop the first, a test
  // of centres alone the second.
  for (const Case& c : cases) EXPECT_EQ(f.intersects(c.b), c.inside) << c.what;
  EXPECT_TRUE(f.contains({0, 0, 50}));
  EXPECT_FALSE(f.contains({0, 0, -1}));
}

}  // namespace
}  // namespace rv
