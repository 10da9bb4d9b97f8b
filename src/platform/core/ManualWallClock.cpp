#include "platform/core/ManualWallClock.h"

#include <cmath>

namespace rv {

LocalDateTime ManualWallClock::now() const {
  const std::int64_t seconds = micros_ >= 0 ? micros_ / 1000000 : -((-micros_ + 999999) / 1000000);
  return LocalDateTime::fromSecondsSinceYearOne(seconds);
}

void ManualWallClock::advance(double seconds) { micros_ += std::llround(seconds * 1e6); }

}  // namespace rv
