#include "platform/device/FrameRate.h"

namespace rv {

double FrameRate::minFrameSeconds(int targetFrameRate, bool vsync) {
  if (vsync || targetFrameRate <= 0) return 0.0;
  return 1.0 / static_cast<double>(targetFrameRate);
}

}  // namespace rv
