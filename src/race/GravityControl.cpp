#include "race/GravityControl.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace rivora {

void GravityControl::awake() { instance = this; }

void GravityControl::onDestroy() {
  if (instance == this) instance = nullptr;
}

void GravityControl::start() {
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  lowPassValue = engine().input().acceleration();
}

void GravityControl::update() { inputRatio = ratioFromTilt(engine().input().acceleration().x); }

rv::Vector3 GravityControl::lowPassFilterAccelerometer() {
  lowPassValue = rv::Vector3::lerp(lowPassValue, engine().input().acceleration(), lowPassFilterFactor);
  return lowPassValue;
}

float GravityControl::ratioFromTilt(float x) { return std::clamp(x * TILT_GAIN, -1.f, 1.f); }

}  // namespace rivora
