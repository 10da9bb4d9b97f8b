// The viewer's lens model and its inverse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vr/LensDistortion.h"

namespace rivora {
namespace {

TEST(LensDistortion, DistortsByTheTwoCoefficients) {
  struct Case {
    float r, expected;  // r × (1 + 0.34 r² + 0.55 r⁴), worked by hand
  };
  for (const Case c : {Case{0.f, 0.f}, Case{1.f, 1.89f}, Case{0.5f, 0.5f * (1.f + 0.085f + 0.034375f)},
                       Case{-0.5f, -0.5f * (1.f + 0.085f + 0.034375f)}, Case{2.f, 2.f * (1.f + 1.36f + 8.8f)}}) {
    EXPECT_NEAR(LensDistortion::distort(c.r), c.expected, 1e-5f) << c.r;
  }
  // Other coefficients are honoured: no distortion at all with zeros.
  EXPECT_FLOAT_EQ(LensDistortion::distort(0.7f, {0.f, 0.f}), 0.7f);
}

TEST(LensDistortion, TheInverseUndoesTheDistortionOverTheViewersRange) {
  float worst = 0.f;
  for (int i = 0; i <= 300; ++i) {
    const float r = 1.5f * static_cast<float>(i) / 300.f;
    const float x = LensDistortion::distortInv(r);
    worst = std::max(worst, std::fabs(LensDistortion::distort(x) - r));
    EXPECT_GE(x, 0.f) << r;
    EXPECT_LE(x, r + 1e-6f) << "a pincushion lens pulls points in: " << r;
  }
  EXPECT_LE(worst, 1e-4f);
  EXPECT_FLOAT_EQ(LensDistortion::distortInv(0.f), 0.f);
}

}  // namespace
}  // namespace rivora
