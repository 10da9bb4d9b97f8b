#include "race/Timer.h"

#include <algorithm>

namespace rivora {

void Timer::awake() { instance = this; }

void Timer::onDestroy() {
  if (instance == this) instance = nullptr;
}

std::int64_t Timer::now() const {
  return (clock_ ? *clock_ : rv::WallClock::current()).now().secondsSinceYearOne();
}

std::int64_t Timer::StartCountTime() {
  startTime = now();
  return startTime;
}

std::int64_t Timer::GetPassedTime(std::int64_t thisStartTime) {
  timePassed = std::max<std::int64_t>(0, now() - thisStartTime);
  return timePassed;
}

std::int64_t Timer::GetTimeLeft(std::int64_t thisAllTime, std::int64_t thisStartTime) {
  timeLeft = std::max<std::int64_t>(0, thisAllTime - GetPassedTime(thisStartTime));
  return timeLeft;
}

}  // namespace rivora
