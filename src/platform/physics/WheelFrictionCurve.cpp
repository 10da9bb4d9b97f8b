#include "platform/physics/WheelFrictionCurve.h"

#include <cmath>

namespace rv {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  if (s >= asymptoteSlip && asymptoteSlip > extremumSlip) return asymptoteValue;
  if (s <= extremumSlip) {
    if (extremumSlip <= 0.f) return extremumValue;
    const float t = s / extremumSlip;
    return extremumValue * t * (2.f - t);
  }
  if (asymptoteSlip <= extremumSlip) return asymptoteValue;  // no easing piece: straight to the tail
  const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return extremumValue + (asymptoteValue - extremumValue) * u * u * (3.f - 2.f * u);
}

}  // namespace rv
