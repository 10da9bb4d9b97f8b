#include "vr/LensDistortion.h"

#include <cmath>

namespace rivora {

float LensDistortion::distort(float r, const Coefficients& coef) {
  const float r2 = r * r;
  float sum = 0.f;
  for (auto it = coef.rbegin(); it != coef.rend(); ++it) sum = r2 * (sum + *it);
  return r * (1.f + sum);
}

float LensDistortion::distortInv(float r, const Coefficients& coef) {
  float x0 = 0.f, x1 = 1.f;
  float f0 = distort(x0, coef) - r;
  float f1 = distort(x1, coef) - r;
  for (int step = 0; step < inverseMaxSteps; ++step) {
    // Equal values leave no slope to follow: x1 is as good as the method gets (it cannot happen for the viewer's
    // positive coefficients, whose distortion rises steadily).
    if (f1 == f0) return x1;
    const float x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    if (std::fabs(x2 - x1) <= inverseTolerance) return x2;
    x0 = x1;
    f0 = f1;
    x1 = x2;
    f1 = distort(x1, coef) - r;
  }
  return x1;
}

}  // namespace rivora
