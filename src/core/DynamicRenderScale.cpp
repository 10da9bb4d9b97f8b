#include "core/DynamicRenderScale.h"

#include <algorithm>
#include <cmath>

namespace rivora {

DynamicRenderScale::DynamicRenderScale(float ceiling, float floor, float targetSeconds)
    : ceiling_(std::clamp(ceiling, 0.1f, 1.f)),
      floor_(std::min(std::clamp(floor, 0.1f, 1.f), std::clamp(ceiling, 0.1f, 1.f))),
      target_(targetSeconds > 0.f ? targetSeconds : defaultTarget),
      scale_(ceiling_) {}

float DynamicRenderScale::frame(float seconds) {
  if (!(seconds > 0.f) || !std::isfinite(seconds)) return scale_;
  // A single hitch (a stall of the system, a first upload) counts as at most twice the average.
  const float sample = smoothed_ > 0.f ? std::min(seconds, 2.f * smoothed_) : seconds;
  smoothed_ = smoothed_ > 0.f ? smoothed_ + 0.1f * (sample - smoothed_) : sample;
  if (++sinceChange_ < settleFrames) return scale_;
  float next = scale_;
  if (smoothed_ > target_) {
    next = std::min(scale_ - step, scale_ * std::sqrt(target_ / smoothed_));
  } else if (smoothed_ < target_ * raiseBelow) {
    next = scale_ + step;
  }
  next = std::clamp(next, floor_, ceiling_);
  if (next != scale_) {
    scale_ = next;
    sinceChange_ = 0;
    // What was measured at the old scale says little about the new one: start the average afresh.
    smoothed_ = 0.f;
  }
  return scale_;
}

}  // namespace rivora
