#include "platform/device/FrameRate.h"

namespace rv {

namespace {
int target_ = FrameRate::unlimited;
}  // namespace

void FrameRate::setTarget(int framesPerSecond) { target_ = framesPerSecond > 0 ? framesPerSecond : unlimited; }
int FrameRate::target() { return target_; }

double FrameRate::minFrameSeconds(bool vsync) {
  if (vsync || target_ <= 0) return 0.0;
  return 1.0 / static_cast<double>(target_);
}

}  // namespace rv
