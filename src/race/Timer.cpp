#include "race/Timer.h"

#include <algorithm>

#include "race/SystemWallClock.h"

namespace rivora {

namespace {

/// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t kYearOneDay = daysFromCivil(1, 1, 1);

}  // namespace

std::int64_t Timer::secondsSinceYearOne(const LocalDateTime& t) {
  const std::int64_t days =
      daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) - kYearOneDay;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

void Timer::awake() { instance = this; }

void Timer::onDestroy() {
  if (instance == this) instance = nullptr;
}

std::int64_t Timer::now() const {
  return secondsSinceYearOne(clock_ ? clock_->now() : SystemWallClock::shared().now());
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
