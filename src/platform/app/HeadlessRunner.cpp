#include "platform/app/HeadlessRunner.h"

#include "platform/core/Engine.h"

namespace rv {

void HeadlessRunner::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_.frame(frame_);
}

bool HeadlessRunner::runUntil(const std::function<bool()>& done, double maxSimSeconds) {
  // Counting frames rather than summing times keeps the limit exact.
  const long long maxFrames = static_cast<long long>(maxSimSeconds / frame_ + 0.5);
  for (long long i = 0; i < maxFrames; ++i) {
    engine_.frame(frame_);
    if (done()) return true;
  }
  return false;
}

}  // namespace rv
